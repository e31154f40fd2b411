#include "wordlist.h"

#include "bytepath.h"
#include "fieldreader.h"
#include "gamestate.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString listFileName = QStringLiteral("wordlist.dat");

// A phrase of 25 characters never takes more than 4 bytes a character in the file.
constexpr qsizetype maxFieldBytes = maxPhraseLength * 4;

// Every value goes in through one arg() call, so a phrase or a path that holds "%1"
// stands in the message as it is.
bool fail(QString *errorMessage, const QString &path, const QString &reason)
{
    if (errorMessage)
        *errorMessage = QStringLiteral("Cannot load the word list \"%1\": %2").arg(path, reason);
    return false;
}

// The start of a field that was cut off in the reading, for a message: whole characters
// only, up to the first line end and at most a phrase's length, then "...".
QString quotedStart(const QByteArray &field)
{
    // A decoder that keeps its state holds back a character whose bytes the cut split,
    // where a one-off conversion would show a replacement character.
    QStringDecoder decoder(QStringConverter::System);
    QString start = decoder.decode(field);
    const auto lineEnd = std::find_if(start.cbegin(), start.cend(),
                                      [](QChar c) { return c == u'\n' || c == u'\r'; });
    start.truncate(qMin(lineEnd - start.cbegin(), qsizetype(maxPhraseLength)));
    if (!start.isEmpty() && start.back().isHighSurrogate())
        start.chop(1);
    return u'"' + start + QStringLiteral("...\"");
}

QString openQuote(const QString &fieldNumber, const QByteArray &field)
{
    return QStringLiteral("a double quote was left open in phrase %1, %2.")
        .arg(fieldNumber, quotedStart(field));
}

QString number(qsizetype value)
{
    return QString::number(value);
}

// Why a name that could not be opened for reading gave no file.
QString openFailure(const QByteArray &path, int error)
{
    struct stat link;
    switch (error) {
    case ENOENT:
        if (::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return QStringLiteral("it is a link to a missing file.");
        return QStringLiteral("there is no such file.");
    case EACCES:
        return QStringLiteral("access to it was refused.");
    case ENXIO:
        return QStringLiteral("it is not a plain file.");
    default:
        return QStringLiteral("it could not be opened (%1).").arg(qt_error_string(error));
    }
}

} // namespace

bool loadWordList(GameState &state, const QString &folder, QString *errorMessage)
{
    if (!QDir::isAbsolutePath(folder))
        return fail(errorMessage, listFileName,
                    QStringLiteral("the folder that holds it is not known."));
    QString path = folder;
    if (!path.endsWith(u'/'))
        path += u'/';
    path += listFileName;
    const QString shownPath = readablePath(path);
    const QByteArray bytes = pathBytes(path);

    // Non-blocking, so that a pipe put in the list's place cannot hold up the start; what
    // was opened is then checked, not the name, which may change in between.
    const int fd = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(errorMessage, shownPath, openFailure(bytes, errno));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(errorMessage, shownPath,
                    QStringLiteral("it could not be opened (%1).").arg(file.errorString()));
    }
    struct stat opened;
    if (::fstat(fd, &opened) != 0)
        return fail(errorMessage, shownPath,
                    QStringLiteral("it could not be looked at (%1).").arg(qt_error_string(errno)));
    if (S_ISDIR(opened.st_mode))
        return fail(errorMessage, shownPath, QStringLiteral("it is a folder, not a file."));
    // A device could block the start or never end; a word list is a plain file.
    if (!S_ISREG(opened.st_mode))
        return fail(errorMessage, shownPath, QStringLiteral("it is not a plain file."));
    return readWordList(state, file, shownPath, errorMessage);
}

bool readWordList(GameState &state, QIODevice &device, const QString &fileName,
                  QString *errorMessage)
{
    FieldReader reader(device, maxFieldBytes);
    QByteArray field;
    for (int slot = 0; slot < phraseCount; ++slot) {
        const QString fieldNumber = number(slot + 1);
        switch (reader.next(&field)) {
        case FieldReader::Status::Field:
            break;
        case FieldReader::Status::EndOfFile:
            return fail(errorMessage, fileName,
                        QStringLiteral("it holds only %1 phrases, and %2 are needed.")
                            .arg(number(slot), number(phraseCount)));
        case FieldReader::Status::ReadError:
            return fail(errorMessage, fileName,
                        QStringLiteral("reading phrase %1 failed (%2).")
                            .arg(fieldNumber, device.errorString()));
        case FieldReader::Status::TooLong:
            if (reader.quoteLeftOpen())
                return fail(errorMessage, fileName, openQuote(fieldNumber, field));
            return fail(errorMessage, fileName,
                        QStringLiteral("phrase %1, %2, is longer than %3 characters.")
                            .arg(fieldNumber, quotedStart(field), number(maxPhraseLength)));
        }
        const QString phrase = QString::fromLocal8Bit(field);
        if (phrase.size() > maxPhraseLength) {
            if (reader.quoteLeftOpen())
                return fail(errorMessage, fileName, openQuote(fieldNumber, field));
            return fail(
                errorMessage, fileName,
                QStringLiteral("phrase %1, \"%2\", has %3 characters; at most %4 fit.")
                    .arg(fieldNumber, phrase, number(phrase.size()), number(maxPhraseLength)));
        }
        state.wordList[slot] = phrase;
    }
    return true;
}
