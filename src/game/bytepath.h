#pragma once

#include <QByteArray>
#include <QString>

// A Linux file name is a string of bytes and need not be valid UTF-8. These keep such a
// name whole inside a QString: each byte that is not part of a valid UTF-8 sequence rides
// along as the lone code unit U+DC80 to U+DCFF, which no decoded text ever holds alone.
// QFile::decodeName would turn those bytes into U+FFFD and lose them.
QString pathFromBytes(const QByteArray &bytes);
QByteArray pathBytes(const QString &path);

// The path as a person should read it: each kept byte shows as U+FFFD.
QString readablePath(const QString &path);
