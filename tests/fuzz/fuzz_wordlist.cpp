// libFuzzer target for the word-list reader. After every input it checks what the game
// relies on: 50 phrases that fit, or a message naming the file; no other part of the
// state touched; the same phrases as a second, simpler reading of the syntax; the same
// answer however the bytes are delivered; and nothing read past the point where the
// reader stopped.
#include "gamestate.h"
#include "wordlist.h"

#include <QBuffer>
#include <QIODevice>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const QString fileName = QStringLiteral("fuzz/wordlist.dat");
const QString messageStart = QStringLiteral("Cannot load the word list \"fuzz/wordlist.dat\": ");
// Longer than any phrase a successful read may store, so it is never read from a file.
const QString untouched = QStringLiteral("untouched slot, never a phrase");
const QString noMessage = QStringLiteral("no message");
const QString diskError = QStringLiteral("the disk went away");

void require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "word list fuzz check failed: %s\n", what);
    std::abort();
}

// Every field set to a value that reading the list must leave alone.
GameState markedState()
{
    GameState state;
    state.wordList.fill(untouched);
    state.missedLetters = QStringLiteral("m");
    state.letterShown.fill(1);
    state.missCount = 3;
    state.currentWord = QStringLiteral("c");
    state.wordLetters.fill(QStringLiteral("w"));
    state.missLimit = 14;
    return state;
}

struct Outcome
{
    bool loaded = false;
    QString message = noMessage;
    GameState state = markedState();

    bool operator==(const Outcome &other) const
    {
        return loaded == other.loaded && message == other.message &&
            state.wordList == other.state.wordList;
    }
};

Outcome readFrom(QIODevice &device)
{
    Outcome outcome;
    outcome.loaded = readWordList(outcome.state, device, fileName, &outcome.message);
    return outcome;
}

Outcome readBuffered(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readFrom(buffer);
}

// Hands out its bytes one read at a time with no read-ahead, and notes whether the
// reader ever asked for more than there was; at the end it reports the end of the
// data, or a read error.
class WatchedDevice final : public QIODevice
{
public:
    WatchedDevice(const QByteArray &bytes, bool failAtEnd)
        : m_bytes(bytes)
        , m_failAtEnd(failAtEnd)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qsizetype handedOut() const { return m_handedOut; }
    bool askedPastEnd() const { return m_askedPastEnd; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, qint64(m_bytes.size() - m_handedOut));
        if (count == 0 && maxSize > 0) {
            m_askedPastEnd = true;
            if (m_failAtEnd) {
                setErrorString(diskError);
                return -1;
            }
        }
        std::memcpy(data, m_bytes.constData() + m_handedOut, size_t(count));
        m_handedOut += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    bool m_failAtEnd;
    qsizetype m_handedOut = 0;
    bool m_askedPastEnd = false;
};

// A second reading of the field syntax, written over the whole input at once rather
// than byte by byte from a device: at most the first 50 fields, as bytes.
QList<QByteArray> referenceFields(const QByteArray &input)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    const auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
    const qsizetype size = input.size();
    qsizetype i = input.startsWith("\xef\xbb\xbf") ? 3 : 0;
    bool afterComma = false;
    QList<QByteArray> fields;
    // Steps over the delimiter at i, if any, after a field.
    const auto passDelimiter = [&] {
        if (i == size)
            return;
        afterComma = input[i] == ',';
        i += input.mid(i, 2) == "\r\n" ? 2 : 1;
    };
    while (fields.size() < phraseCount) {
        while (i < size && isBlank(input[i]))
            ++i;
        if (i == size)
            break;
        if (isLineEnd(input[i])) {
            if (afterComma)
                fields.append(QByteArray());
            passDelimiter();
            continue;
        }
        if (input[i] == '"') {
            const qsizetype close = input.indexOf('"', i + 1);
            const qsizetype end = close < 0 ? size : close;
            fields.append(input.sliced(i + 1, end - i - 1));
            i = end;
            while (i < size && input[i] != ',' && !isLineEnd(input[i]))
                ++i;
            passDelimiter();
            continue;
        }
        const qsizetype start = i;
        while (i < size && input[i] != ',' && !isLineEnd(input[i]))
            ++i;
        qsizetype end = i;
        while (end > start && isBlank(input[end - 1]))
            --end;
        fields.append(input.sliced(start, end - start));
        passDelimiter();
    }
    return fields;
}

// The phrases read must be the reference's, and the list loads exactly when the
// reference finds 50 phrases that fit.
void checkAgainstReference(const Outcome &outcome, const QByteArray &input)
{
    const QList<QByteArray> fields = referenceFields(input);
    bool fit = fields.size() == phraseCount;
    for (const QByteArray &field : fields)
        fit = fit && QString::fromLocal8Bit(field).size() <= maxPhraseLength;
    require(outcome.loaded == fit, "loaded or refused unlike the reference reading");
    for (int slot = 0; slot < phraseCount && outcome.state.wordList[slot] != untouched; ++slot) {
        require(slot < fields.size() &&
                    outcome.state.wordList[slot] == QString::fromLocal8Bit(fields[slot]),
                "a phrase differs from the reference reading");
    }
}

void checkOutcome(const Outcome &outcome)
{
    const GameState marked = markedState();
    require(outcome.state.missedLetters == marked.missedLetters &&
                outcome.state.letterShown == marked.letterShown &&
                outcome.state.missCount == marked.missCount &&
                outcome.state.currentWord == marked.currentWord &&
                outcome.state.wordLetters == marked.wordLetters &&
                outcome.state.missLimit == marked.missLimit,
            "a field other than wordList changed");
    require(outcome.state.wordList[phraseCount] == untouched, "slot 50 was written");

    int read = 0;
    while (read < phraseCount && outcome.state.wordList[read] != untouched) {
        require(outcome.state.wordList[read].size() <= maxPhraseLength,
                "a phrase of more than 25 characters was stored");
        ++read;
    }
    for (int slot = read; slot < phraseCount; ++slot)
        require(outcome.state.wordList[slot] == untouched, "a slot after a gap was written");

    if (outcome.loaded) {
        require(read == phraseCount, "success without 50 phrases");
        require(outcome.message == noMessage, "success touched the message");
    } else {
        require(read < phraseCount, "failure after storing all 50 phrases");
        require(outcome.message.startsWith(messageStart) &&
                    outcome.message.size() > messageStart.size(),
                "a failure message that does not name the file and the cause");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    const Outcome buffered = readBuffered(input);
    checkOutcome(buffered);
    checkAgainstReference(buffered, input);

    WatchedDevice watched(input, false);
    require(readFrom(watched) == buffered, "the answer depends on how the bytes are delivered");

    WatchedDevice failing(input, true);
    const Outcome failed = readFrom(failing);
    checkOutcome(failed);
    if (watched.askedPastEnd()) {
        // Only the look for a line feed after a closing CR may fail without harm.
        const bool reported = !failed.loaded &&
            failed.message.endsWith(QStringLiteral(" failed (%1).").arg(diskError));
        require(reported || failed == buffered, "a read error was not reported as one");
        return 0;
    }
    require(failed == buffered, "a read error past the stopping point changed the answer");

    // Whatever lies past the stopping point was never read, so nothing there may matter.
    const QByteArray readPart = input.left(watched.handedOut());
    require(readBuffered(readPart) == buffered, "cutting off the unread bytes changed the answer");
    require(readBuffered(readPart + "\"\r\n,x" + input) == buffered,
            "appending bytes after the stopping point changed the answer");
    return 0;
}
