#include "gamestate.h"
#include "wordlist.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far more than one read-ahead chunk of QIODevice, far less than the data behind it.
constexpr qint64 fewKilobytes = 64 * 1024;

QString filler(int index)
{
    return QStringLiteral("filler %1").arg(index);
}

// Lines "filler 0" to "filler count-1", one phrase each.
QByteArray fillerLines(int count)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += filler(i).toLatin1() + '\n';
    return lines;
}

QStringList numberedPhrases(const QString &stem, int count)
{
    QStringList phrases;
    for (int i = 0; i < count; ++i)
        phrases.append(stem + QString::number(i));
    return phrases;
}

QByteArray joined(const QStringList &phrases, const QByteArray &separator)
{
    QByteArray bytes;
    for (const QString &phrase : phrases) {
        if (!bytes.isEmpty())
            bytes += separator;
        bytes += phrase.toUtf8();
    }
    return bytes;
}

QString wordListPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("wordlist.dat"));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A device that fails to read once the given bytes are used up.
class FailingDevice final : public QIODevice
{
public:
    explicit FailingDevice(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_bytes.isEmpty()) {
            setErrorString(QStringLiteral("the disk went away"));
            return -1;
        }
        const qint64 count = qMin(maxSize, qint64(m_bytes.size()));
        std::memcpy(data, m_bytes.constData(), size_t(count));
        m_bytes.remove(0, count);
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
};

// A stream of phrases that never ends: "endless 0,endless 1,..." Counts what it hands out.
class EndlessDevice final : public QIODevice
{
public:
    bool isSequential() const override { return true; }
    qint64 bytesHandedOut() const { return m_handedOut; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 count = 0;
        while (count < maxSize) {
            if (m_pending.isEmpty())
                m_pending = QStringLiteral("endless %1,").arg(m_next++).toLatin1();
            const qint64 part = qMin(maxSize - count, qint64(m_pending.size()));
            std::memcpy(data + count, m_pending.constData(), size_t(part));
            m_pending.remove(0, part);
            count += part;
        }
        m_handedOut += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_pending;
    int m_next = 0;
    qint64 m_handedOut = 0;
};

// A file that counts the bytes it reads from the disk.
class CountingFile final : public QFile
{
public:
    using QFile::QFile;
    qint64 bytesHandedOut() const { return m_handedOut; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = QFile::readData(data, maxSize);
        if (count > 0)
            m_handedOut += count;
        return count;
    }

private:
    qint64 m_handedOut = 0;
};

// What the kernel says this process has read so far, from any file.
qint64 bytesReadByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

enum class Fixture { NoFile, Folder, Pipe, File, UnreadableFile };

} // namespace

Q_DECLARE_METATYPE(Fixture)

class TestWordList : public QObject
{
    Q_OBJECT

private slots:
    void fieldSyntax_data();
    void fieldSyntax();
    void loadsFromTheGivenFolder();
    void loadFailure_data();
    void loadFailure();
    void readError_data();
    void readError();
    void endlessStreamIsReadOnlyAtItsStart();
    void hugeFileIsReadOnlyAtItsStart();
};

// Each body follows enough filler lines to make 50 phrases with the expected ones, so the
// expected phrases fill the last slots and the body's end is the end of the file.
void TestWordList::fieldSyntax_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");

    const QStringList fifty = numberedPhrases(QStringLiteral("phrase "), phraseCount);
    QStringList mixed;
    for (int i = 0; i < phraseCount; i += 5)
        mixed.append(QString::fromUtf8(joined(fifty.mid(i, 5), ",")));

    QTest::newRow("one phrase per line") << joined(fifty, "\n") + '\n' << fifty;
    QTest::newRow("all on one line, separated by commas") << joined(fifty, ",") << fifty;
    QTest::newRow("lines of five, CR LF") << joined(mixed, "\r\n") + "\r\n" << fifty;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList {"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList {"a", "b"};
    QTest::newRow("leading blanks dropped")
        << QByteArray("   a\n \t b\n") << QStringList {"a", "b"};
    QTest::newRow("trailing blanks dropped") << QByteArray("a  \t,b \n") << QStringList {"a", "b"};
    QTest::newRow("inner blanks kept")
        << QByteArray("two  words\ta\n") << QStringList {"two  words\ta"};
    QTest::newRow("quoted keeps commas and blanks")
        << QByteArray("\"  a, b \"\n") << QStringList {"  a, b "};
    QTest::newRow("quoted runs over a line end")
        << QByteArray("\"a\nb\"\n") << QStringList {"a\nb"};
    QTest::newRow("after the closing quote dropped")
        << QByteArray("\"a\"xyz,\"b\"  \n") << QStringList {"a", "b"};
    QTest::newRow("quote inside a plain field kept")
        << QByteArray("a\"b\n") << QStringList {"a\"b"};
    QTest::newRow("two commas give an empty phrase")
        << QByteArray("a,,b\n") << QStringList {"a", "", "b"};
    QTest::newRow("comma then line end gives an empty phrase")
        << QByteArray("a,\nb\n") << QStringList {"a", "", "b"};
    QTest::newRow("comma, blanks, CR LF give an empty phrase")
        << QByteArray("\"a\" , \t\r\nb\n") << QStringList {"a", "", "b"};
    QTest::newRow("empty quoted phrase") << QByteArray("\"\"\n") << QStringList {""};
    QTest::newRow("quoted spaces only") << QByteArray("\"   \"\n") << QStringList {"   "};
    QTest::newRow("empty and blank lines give no field")
        << QByteArray("a\n\n \t \r\n\rb\n") << QStringList {"a", "b"};
    QTest::newRow("last field without a line end")
        << QByteArray("a\nlast") << QStringList {"a", "last"};
    QTest::newRow("quoted field meets the end of the file")
        << QByteArray("\"open end") << QStringList {"open end"};
    QTest::newRow("phrase listed twice")
        << QByteArray("same\nsame\n") << QStringList {"same", "same"};
    QTest::newRow("8-bit text") << QByteArray("Caf\xc3\xa9\n")
                                << QStringList {QStringLiteral("Caf\u00e9")};
    QTest::newRow("25 characters") << QByteArray(25, 'x') + '\n' << QStringList {QString(25, u'x')};
    QTest::newRow("25 characters of two bytes each") << QByteArray("\xc3\xa9").repeated(25) + '\n'
                                                     << QStringList {QString(25, QChar(0xe9))};
    QTest::newRow("25 characters and 200 trailing blanks") << QByteArray(25, 'x') +
            QByteArray(200, ' ') + ",y\n" << QStringList {QString(25, u'x'), "y"};
    QTest::newRow("fields after the 50th are ignored")
        << QByteArray("a\nb\nextra 1\nextra 2,extra 3\n") << QStringList {"a", "b"};
    QTest::newRow("after the 50th: long, broken quote")
        << QByteArray("a\n") + QByteArray(500, 'x') + "\n\"never closed" << QStringList {"a"};
}

void TestWordList::fieldSyntax()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, expected);
    const int fillerCount = phraseCount - int(expected.size());
    QVERIFY(fillerCount >= 0);

    QBuffer device;
    device.setData(fillerLines(fillerCount) + body);
    QVERIFY(device.open(QIODevice::ReadOnly));
    GameState state;
    QString error;
    QVERIFY2(readWordList(state, device, QStringLiteral("list"), &error), qPrintable(error));

    for (int slot = 0; slot < fillerCount; ++slot)
        QCOMPARE(state.wordList[slot], filler(slot));
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(state.wordList[fillerCount + i], expected[i]);
    QVERIFY(state.wordList[phraseCount].isEmpty());
}

void TestWordList::loadsFromTheGivenFolder()
{
    QTemporaryDir listFolder;
    QTemporaryDir currentFolder;
    QVERIFY(listFolder.isValid() && currentFolder.isValid());
    const QStringList phrases = numberedPhrases(QStringLiteral("show "), phraseCount);
    const QByteArray bytes = joined(phrases, "\n") + '\n';
    const QString path = wordListPath(listFolder.path());
    QVERIFY(writeFile(path, bytes));
    const QDateTime modified = QFileInfo(path).lastModified();

    // A list in the current folder must not be the one read.
    QVERIFY(writeFile(wordListPath(currentFolder.path()), fillerLines(phraseCount)));
    const QString formerCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(currentFolder.path()));
    GameState state;
    QString error;
    const bool loaded = loadWordList(state, listFolder.path(), &error);
    QDir::setCurrent(formerCurrent);

    QVERIFY2(loaded, qPrintable(error));
    for (int slot = 0; slot < phraseCount; ++slot)
        QCOMPARE(state.wordList[slot], phrases[slot]);
    QVERIFY(state.wordList[phraseCount].isEmpty());
    QCOMPARE(readFile(path), bytes);
    QCOMPARE(QFileInfo(path).lastModified(), modified);

    // Loading touches no other field.
    GameState fresh;
    QCOMPARE(state.currentWord, fresh.currentWord);
    QCOMPARE(state.missCount, fresh.missCount);
    QCOMPARE(state.missLimit, fresh.missLimit);
}

void TestWordList::loadFailure_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray fifty = fillerLines(phraseCount);
    const QByteArray six = fillerLines(6);
    const QByteArray rest = fillerLines(43);

    QTest::newRow("no file") << Fixture::NoFile << QByteArray() << "there is no such file.";
    QTest::newRow("a folder named wordlist.dat")
        << Fixture::Folder << QByteArray() << "it is a folder, not a file.";
    QTest::newRow("a pipe") << Fixture::Pipe << QByteArray() << "it is not a plain file.";
    QTest::newRow("access refused")
        << Fixture::UnreadableFile << fifty << "access to it was refused.";
    QTest::newRow("empty file") << Fixture::File << QByteArray()
                                << "it holds only 0 phrases, and 50 are needed.";
    QTest::newRow("49 fields") << Fixture::File << fillerLines(49)
                               << "it holds only 49 phrases, and 50 are needed.";
    QTest::newRow("49 fields and a comma at the end of the file")
        << Fixture::File << joined(numberedPhrases(QStringLiteral("p"), 49), ",") + ','
        << "it holds only 49 phrases, and 50 are needed.";
    QTest::newRow("blank lines only") << Fixture::File << QByteArray("\n  \n\t\r\n")
                                      << "it holds only 0 phrases, and 50 are needed.";
    QTest::newRow("26 characters")
        << Fixture::File << six + QByteArray(26, 'x') + '\n' + rest
        << "phrase 7, \"" + QString(26, u'x') + "\", has 26 characters; at most 25 fit.";
    QTest::newRow("26 characters of two bytes each")
        << Fixture::File << six + QByteArray("\xc3\xa9").repeated(26) + '\n' + rest
        << "phrase 7, \"" + QString(26, QChar(0xe9)) + "\", has 26 characters; at most 25 fit.";
    QTest::newRow("quoted, 30 characters")
        << Fixture::File << six + '"' + QByteArray(30, 'q') + "\"\n" + rest
        << "phrase 7, \"" + QString(30, u'q') + "\", has 30 characters; at most 25 fit.";
    QTest::newRow("500 characters")
        << Fixture::File << six + QByteArray(500, 'x') + '\n' + rest
        << "phrase 7, \"" + QString(25, u'x') + "...\", is longer than 25 characters.";
    QTest::newRow("25 characters, 200 blanks and one more")
        << Fixture::File << six + QByteArray(25, 'x') + QByteArray(200, ' ') + "y\n" + rest
        << "phrase 7, \"" + QString(25, u'x') + "...\", is longer than 25 characters.";
    QTest::newRow("26 characters as the 50th field at the end of the file")
        << Fixture::File << fillerLines(49) + QByteArray(26, 'z')
        << "phrase 50, \"" + QString(26, u'z') + "\", has 26 characters; at most 25 fit.";
}

void TestWordList::loadFailure()
{
    QFETCH(Fixture, fixture);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = wordListPath(folder.path());
    switch (fixture) {
    case Fixture::NoFile:
        break;
    case Fixture::Folder:
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("wordlist.dat")));
        break;
    case Fixture::Pipe:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Fixture::UnreadableFile:
        if (::geteuid() == 0)
            QSKIP("Root reads a file whatever its permissions say, so access cannot be refused.");
        QVERIFY(writeFile(path, bytes));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        break;
    case Fixture::File:
        QVERIFY(writeFile(path, bytes));
        break;
    }
    const bool isFile = fixture == Fixture::File || fixture == Fixture::UnreadableFile;
    const QDateTime modified = isFile ? QFileInfo(path).lastModified() : QDateTime();

    GameState state;
    QString error;
    QVERIFY(!loadWordList(state, folder.path(), &error));
    QCOMPARE(error, "Cannot load the word list \"" + path + "\": " + reason);
    QVERIFY(!loadWordList(state, folder.path(), nullptr));

    if (isFile) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(readFile(path), bytes);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    }
}

void TestWordList::readError_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("failingPhrase");

    QTest::newRow("at the start") << QByteArray() << 1;
    QTest::newRow("between fields") << QByteArray("a\nb\n") << 3;
    QTest::newRow("inside a field") << QByteArray("a\nbc") << 2;
    QTest::newRow("inside a quoted field") << QByteArray("a\n\"bc") << 2;
    QTest::newRow("after a closing quote") << QByteArray("a\n\"b\"c") << 2;
}

void TestWordList::readError()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, failingPhrase);

    FailingDevice device(bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    GameState state;
    QString error;
    QVERIFY(!readWordList(state, device, QStringLiteral("/some/wordlist.dat"), &error));
    QCOMPARE(error,
             QStringLiteral("Cannot load the word list \"/some/wordlist.dat\": reading phrase %1 "
                            "failed (the disk went away).")
                 .arg(failingPhrase));
}

void TestWordList::endlessStreamIsReadOnlyAtItsStart()
{
    EndlessDevice device;
    QVERIFY(device.open(QIODevice::ReadOnly));
    GameState state;
    QString error;
    QVERIFY2(readWordList(state, device, QStringLiteral("stream"), &error), qPrintable(error));

    const QStringList phrases = numberedPhrases(QStringLiteral("endless "), phraseCount);
    for (int slot = 0; slot < phraseCount; ++slot)
        QCOMPARE(state.wordList[slot], phrases[slot]);
    QVERIFY(state.wordList[phraseCount].isEmpty());
    QVERIFY2(device.bytesHandedOut() < fewKilobytes,
             qPrintable(QString::number(device.bytesHandedOut())));
}

void TestWordList::hugeFileIsReadOnlyAtItsStart()
{
    constexpr qint64 hugeSize = 600LL * 1024 * 1024;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = wordListPath(folder.path());
    const QStringList phrases = numberedPhrases(QStringLiteral("film "), phraseCount);
    QVERIFY(writeFile(path, joined(phrases, "\n") + '\n'));
    // Sparse: hundreds of megabytes of zero bytes that take no room on the disk.
    QVERIFY(QFile::resize(path, hugeSize));
    QCOMPARE(QFileInfo(path).size(), hugeSize);

    CountingFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    GameState counted;
    QString error;
    QVERIFY2(readWordList(counted, file, path, &error), qPrintable(error));
    QVERIFY2(file.bytesHandedOut() < fewKilobytes,
             qPrintable(QString::number(file.bytesHandedOut())));

    const qint64 readBefore = bytesReadByProcess();
    GameState loaded;
    QVERIFY2(loadWordList(loaded, folder.path(), &error), qPrintable(error));
    const qint64 readByLoad = bytesReadByProcess() - readBefore;
    if (readBefore >= 0)
        QVERIFY2(readByLoad < fewKilobytes, qPrintable(QString::number(readByLoad)));

    for (int slot = 0; slot < phraseCount; ++slot) {
        QCOMPARE(counted.wordList[slot], phrases[slot]);
        QCOMPARE(loaded.wordList[slot], phrases[slot]);
    }
}

QTEST_GUILESS_MAIN(TestWordList)
#include "tst_wordlist.moc"
