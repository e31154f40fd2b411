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
    : m_device(device), m_maxBytes(maxBytes)
{
}

FieldReader::Status FieldReader::next(QByteArray *field)
{
    field->clear();
    char c;
    while (getByte(&c)) {
        if (isBlank(c))
            continue;
        if (isLineEnd(c)) {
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
    return m_readError ? Status::ReadError : Status::EndOfFile;
}

FieldReader::Status FieldReader::readQuoted(QByteArray *field)
{
    char c;
    while (getByte(&c)) {
        if (c == '"')
            return skipToDelimiter();
        field->append(c);
        if (field->size() > m_maxBytes)
            return Status::TooLong;
    }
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
    if (c == '\r' && getByte(&following) && following != '\n')
        ungetByte(following);
}

bool FieldReader::getByte(char *c)
{
    const qint64 got = m_device.read(c, 1);
    if (got < 0)
        m_readError = true;
    return got == 1;
}

void FieldReader::ungetByte(char c)
{
    m_device.ungetChar(c);
}
