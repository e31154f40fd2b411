#pragma once

#include <QByteArray>

class QIODevice;

// Reads the comma- and line-separated fields of a word list one at a time, straight
// from the device, so nothing past the last field asked for is ever read.
//
// The finer points of the syntax:
// - A UTF-8 byte-order mark (EF BB BF) at the very start of the file is skipped, so it
//   stands before no field; anywhere else it is text like any other.
// - Blanks (spaces and tabs) before a field are skipped.
// - A field that begins with a double quote ends at the next double quote, line ends
//   included; whatever follows the closing quote up to the next comma or line end is
//   dropped. A quoted field that meets the end of the file ends there, and its quote
//   counts as left open (quoteLeftOpen()).
// - Any other field ends at a comma, a line end or the end of the file; blanks at its
//   end are dropped.
// - LF, CR LF and a lone CR each end a line.
// - A line end right after a comma ends an empty field, as a second comma would; a line
//   that holds nothing but blanks gives no field at all.
// - A field that ends at the end of the file without a line end counts; the end of the
//   file where a field should begin means there is no further field.
class FieldReader
{
public:
    enum class Status { Field, EndOfFile, TooLong, ReadError };

    // Fields longer than maxBytes stop with TooLong instead of growing without bound.
    FieldReader(QIODevice &device, qsizetype maxBytes);

    Status next(QByteArray *field);

    // Whether the last field began with a double quote that was surely never closed: it
    // met the end of the file, or it ran past the limit after taking in a line end.
    bool quoteLeftOpen() const { return m_quoteLeftOpen; }

private:
    enum class Delimiter { LineEnd, Comma };

    bool getByte(char *c);
    void skipByteOrderMark();
    void ungetByte(char c);
    Status readQuoted(QByteArray *field);
    Status readPlain(QByteArray *field);
    Status skipToDelimiter();
    void endLine(char c);

    QIODevice &m_device;
    qsizetype m_maxBytes;
    Delimiter m_last = Delimiter::LineEnd;
    bool m_readError = false;
    bool m_atStart = true;
    bool m_quoteLeftOpen = false;
};
