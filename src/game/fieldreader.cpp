/*
 * Reads fields one byte at a time and puts back, through ungetChar, any byte it read ahead, so the
 * device stops just past the last field returned. next() skips the byte-order mark on its first
 * call, then skips blanks and empty lines and passes the field to readQuoted or readPlain. Those,
 * with skipToDelimiter and endLine, record in m_last whether the field ended at a comma or a line
 * end, and next() reads that to turn a line end right after a comma into an empty field. A failed
 * read is remembered in m_readError and reported once no more bytes come.
 */
#include "fieldreader.h"

#include <QIODevice>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

void chopBlanks(QByteArray *field)
{
    qsizetype end = field->size();
    while (end > 0 && isBlank(field->at(end - 1)))
        --end;
    field->truncate(end);
}

} // namespace

FieldReader::FieldReader(QIODevice &device, qsizetype maxBytes)
    : m_device(device)
    , m_maxBytes(maxBytes)
{
}

FieldReader::Status FieldReader::next(QByteArray *field)
{
    field->clear();
    // Cleared on every call, so quoteLeftOpen() speaks only of the field just returned.
    m_quoteLeftOpen = false;
    if (m_atStart) {
        m_atStart = false;
        skipByteOrderMark();
    }
    char c;
    while (getByte(&c)) {
        if (isBlank(c))
            continue;
        if (isLineEnd(c)) {
            // Taken before endLine sets m_last to LineEnd: in "a,\n" the call after "a" meets the
            // line end and returns an empty field.
            const bool afterComma = m_last == Delimiter::Comma;
            endLine(c);
            if (afterComma)
                return Status::Field;
            continue;
        }
        if (c == '"')
            return readQuoted(field);
        ungetByte(c);
        return readPlain(field);
    }
    // getByte gives false at the end and on an error alike, and only the remembered flag tells the
    // two apart.
    return m_readError ? Status::ReadError : Status::EndOfFile;
}

FieldReader::Status FieldReader::readQuoted(QByteArray *field)
{
    bool tookLineEnd = false;
    char c;
    while (getByte(&c)) {
        if (c == '"')
            return skipToDelimiter();
        tookLineEnd = tookLineEnd || isLineEnd(c);
        field->append(c);
        if (field->size() > m_maxBytes) {
            // A phrase spans no lines in play, so this is a quote that was never closed.
            m_quoteLeftOpen = tookLineEnd;
            return Status::TooLong;
        }
    }
    m_quoteLeftOpen = true;
    return m_readError ? Status::ReadError : Status::Field;
}

FieldReader::Status FieldReader::readPlain(QByteArray *field)
{
    bool blanksDropped = false;
    char c;
    while (getByte(&c)) {
        if (c == ',' || isLineEnd(c)) {
            if (c == ',')
                m_last = Delimiter::Comma;
            else
                endLine(c);
            chopBlanks(field);
            return Status::Field;
        }
        // Blanks dropped at the limit belong to the phrase after all once more follows.
        if (blanksDropped && !isBlank(c))
            return Status::TooLong;
        field->append(c);
        if (field->size() > m_maxBytes) {
            // Trailing blanks are no part of the phrase, so only the rest counts.
            chopBlanks(field);
            if (field->size() > m_maxBytes)
                return Status::TooLong;
            // With maxBytes 4, "abcd " is cut back to "abcd" here. Later blanks are taken and cut
            // again, a comma still ends the field, and any other byte gives TooLong.
            blanksDropped = true;
        }
    }
    chopBlanks(field);
    return m_readError ? Status::ReadError : Status::Field;
}

FieldReader::Status FieldReader::skipToDelimiter()
{
    char c;
    while (getByte(&c)) {
        if (c == ',') {
            m_last = Delimiter::Comma;
            return Status::Field;
        }
        if (isLineEnd(c)) {
            endLine(c);
            return Status::Field;
        }
    }
    return m_readError ? Status::ReadError : Status::Field;
}

void FieldReader::endLine(char c)
{
    m_last = Delimiter::LineEnd;
    char following;
    // CR LF counts as one line end: the byte after a CR is read ahead and put back unless it is
    // the LF.
    if (c == '\r' && getByte(&following) && following != '\n')
        ungetByte(following);
}

void FieldReader::skipByteOrderMark()
{
    static constexpr char mark[] = "\xef\xbb\xbf";
    QByteArray seen;
    char c;
    // Stops at the first byte that differs from the mark, so no byte beyond that one is read.
    while (seen.size() < 3 && getByte(&c)) {
        seen.append(c);
        if (c != mark[seen.size() - 1])
            break;
    }
    if (seen == mark)
        return;
    // Each ungetChar puts its byte in front of the last one, so they go back from the end and are
    // read again in their first order.
    for (qsizetype i = seen.size() - 1; i >= 0; --i)
        ungetByte(seen[i]);
}

bool FieldReader::getByte(char *c)
{
    const qint64 got = m_device.read(c, 1);
    // read gives -1 on an error, and both that and 0 end the caller's loop.
    if (got < 0)
        m_readError = true;
    return got == 1;
}

void FieldReader::ungetByte(char c)
{
    m_device.ungetChar(c);
}
