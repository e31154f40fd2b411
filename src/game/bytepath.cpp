#include "bytepath.h"

#include <array>

namespace {

constexpr char16_t firstKeptByte = 0xdc00;

// The lead bytes of well-formed UTF-8 with the length of their sequence and the range of
// the byte after them, which rules out overlong forms, surrogates and code points past
// U+10FFFF. Every later byte of a sequence lies in 0x80 to 0xBF.
struct LeadBytes
{
    uchar first;
    uchar last;
    int length;
    uchar secondMin;
    uchar secondMax;
};

constexpr std::array<LeadBytes, 9> leadTable {{
    {0x00, 0x7f, 1, 0x00, 0x00},
    {0xc2, 0xdf, 2, 0x80, 0xbf},
    {0xe0, 0xe0, 3, 0xa0, 0xbf},
    {0xe1, 0xec, 3, 0x80, 0xbf},
    {0xed, 0xed, 3, 0x80, 0x9f},
    {0xee, 0xef, 3, 0x80, 0xbf},
    {0xf0, 0xf0, 4, 0x90, 0xbf},
    {0xf1, 0xf3, 4, 0x80, 0xbf},
    {0xf4, 0xf4, 4, 0x80, 0x8f},
}};

bool isContinuation(uchar byte)
{
    return byte >= 0x80 && byte <= 0xbf;
}

// The length of the well-formed UTF-8 sequence at the start of bytes, or 0 if none is.
qsizetype sequenceLength(QByteArrayView bytes)
{
    const auto lead = uchar(bytes.front());
    for (const LeadBytes &entry : leadTable) {
        if (lead < entry.first || lead > entry.last)
            continue;
        if (bytes.size() < entry.length)
            return 0;
        if (entry.length == 1)
            return 1;
        const auto second = uchar(bytes[1]);
        if (second < entry.secondMin || second > entry.secondMax)
            return 0;
        for (int i = 2; i < entry.length; ++i) {
            if (!isContinuation(uchar(bytes[i])))
                return 0;
        }
        return entry.length;
    }
    return 0;
}

bool isKeptByte(const QString &path, qsizetype i)
{
    const char16_t unit = path[i].unicode();
    const bool afterHigh = i > 0 && path[i - 1].isHighSurrogate();
    return unit >= firstKeptByte + 0x80 && unit <= firstKeptByte + 0xff && !afterHigh;
}

} // namespace

QString pathFromBytes(const QByteArray &bytes)
{
    QString path;
    QByteArrayView rest(bytes);
    while (!rest.isEmpty()) {
        const qsizetype length = sequenceLength(rest);
        if (length == 0) {
            path.append(QChar(char16_t(firstKeptByte + uchar(rest.front()))));
            rest = rest.sliced(1);
        } else {
            path.append(QString::fromUtf8(rest.first(length)));
            rest = rest.sliced(length);
        }
    }
    return path;
}

QByteArray pathBytes(const QString &path)
{
    QByteArray bytes;
    qsizetype textStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isKeptByte(path, i))
            continue;
        bytes += QStringView(path).sliced(textStart, i - textStart).toUtf8();
        bytes += char(path[i].unicode() - firstKeptByte);
        textStart = i + 1;
    }
    bytes += QStringView(path).sliced(textStart).toUtf8();
    return bytes;
}

QString readablePath(const QString &path)
{
    QString readable = path;
    for (qsizetype i = 0; i < readable.size(); ++i) {
        if (isKeptByte(path, i))
            readable[i] = QChar::ReplacementCharacter;
    }
    return readable;
}
