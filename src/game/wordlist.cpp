#include "wordlist.h"

#include "fieldreader.h"
#include "gamestate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A phrase of 25 characters never takes more than 4 bytes a character in the file.
constexpr qsizetype maxFieldBytes = maxPhraseLength * 4;

bool fail(QString *errorMessage, const QString &fileName, const QString &reason)
{
    if (errorMessage)
        *errorMessage = QStringLiteral("Cannot load the word list \"%1\": %2").arg(fileName, reason);
    return false;
}

QString quotedStart(const QString &phrase)
{
    return u'"' + phrase.left(maxPhraseLength) + QStringLiteral("...\"");
}

} // namespace

bool loadWordList(GameState &state, const QString &folder, QString *errorMessage)
{
    const QString path = QDir(folder).filePath(QStringLiteral("wordlist.dat"));
    const QFileInfo info(path);
    if (!info.exists())
        return fail(errorMessage, path, QStringLiteral("there is no such file."));
    if (info.isDir())
        return fail(errorMessage, path, QStringLiteral("it is a folder, not a file."));
    // A pipe or a device could block the start or never end; a word list is a plain file.
    if (!info.isFile())
        return fail(errorMessage, path, QStringLiteral("it is not a plain file."));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // QFile reports a refused open as a plain OpenError, so ask the file system.
        if (!QFileInfo(path).isReadable())
            return fail(errorMessage, path, QStringLiteral("access to it was refused."));
        return fail(errorMessage, path,
                    QStringLiteral("it could not be opened (%1).").arg(file.errorString()));
    }
    return readWordList(state, file, path, errorMessage);
}

bool readWordList(GameState &state, QIODevice &device, const QString &fileName,
                  QString *errorMessage)
{
    FieldReader reader(device, maxFieldBytes);
    QByteArray field;
    for (int slot = 0; slot < phraseCount; ++slot) {
        const int fieldNumber = slot + 1;
        switch (reader.next(&field)) {
        case FieldReader::Status::Field:
            break;
        case FieldReader::Status::EndOfFile:
            return fail(errorMessage, fileName,
                        QStringLiteral("it holds only %1 phrases, and %2 are needed.")
                                .arg(slot)
                                .arg(phraseCount));
        case FieldReader::Status::ReadError:
            return fail(errorMessage, fileName,
                        QStringLiteral("reading phrase %1 failed (%2).")
                                .arg(fieldNumber)
                                .arg(device.errorString()));
        case FieldReader::Status::TooLong:
            return fail(errorMessage, fileName,
                        QStringLiteral("phrase %1, %2, is longer than %3 characters.")
                                .arg(fieldNumber)
                                .arg(quotedStart(QString::fromLocal8Bit(field)))
                                .arg(maxPhraseLength));
        }
        const QString phrase = QString::fromLocal8Bit(field);
        if (phrase.size() > maxPhraseLength) {
            return fail(errorMessage, fileName,
                        QStringLiteral("phrase %1, \"%2\", has %3 characters; at most %4 fit.")
                                .arg(fieldNumber)
                                .arg(phrase)
                                .arg(phrase.size())
                                .arg(maxPhraseLength));
        }
        state.wordList[slot] = phrase;
    }
    return true;
}
