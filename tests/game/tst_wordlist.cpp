/*
 * Tests the word list reader and loader: how fields are split from raw bytes, the byte order mark,
 * how path bytes turn into names, which folder a list is loaded from, the failure messages, and
 * that reading stops once the needed phrases are in. Most tests feed readWordList an in-memory
 * QBuffer or a custom QIODevice and then check GameState::wordList slot by slot. The folder tests
 * write wordlist.dat files into temporary folders and call loadWordList. FailingDevice,
 * EndlessDevice and CountingFile model a device whose reads fail, a stream without end, and a file
 * whose reads are counted. One test forks and runs a copy of the probe program, so that the
 * program's own folder can have a name that is not UTF-8.
 */
#include "bytepath.h"
#include "gamestate.h"
#include "programfolder.h"
#include "wordlist.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Far more than one read-ahead chunk of QIODevice, far less than the data behind it.
constexpr qint64 fewKilobytes = 64 * 1024;

// Gives the phrase that fillerLines writes for an index, so tests can compare a slot against it;
// index 3 gives "filler 3".
QString filler(int index)
{
    return QStringLiteral("filler %1").arg(index);
}

// Lines "filler 0" to "filler count-1", one phrase each.
QByteArray fillerLines(int count)
{
    QByteArray lines;
    // Every line ends with '\n', the last one too, so a body appended after the filler starts on a
    // fresh line.
    for (int i = 0; i < count; ++i)
        lines += filler(i).toLatin1() + '\n';
    return lines;
}

// Builds stem plus 0 through stem plus count-1; stem "phrase " and count 3 give "phrase 0",
// "phrase 1", "phrase 2".
QStringList numberedPhrases(const QString &stem, int count)
{
    QStringList phrases;
    for (int i = 0; i < count; ++i)
        phrases.append(stem + QString::number(i));
    return phrases;
}

// No separator follows the last phrase, so callers append a final line end themselves where a row
// needs one; an empty list gives empty bytes.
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

// The file name the loader looks for in a folder; the refusal message in refusesAnUnknownFolder
// shows the same name.
QString wordListPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("wordlist.dat"));
}

// Succeeds only if the file opens and every byte is written; WriteOnly truncates any earlier
// content.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives empty bytes when the file cannot be opened, which a comparison cannot tell apart from an
// empty file.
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

    // Sequential, like a pipe: the reader can neither seek back nor rely on a size.
    bool isSequential() const override { return true; }

protected:
    // Hands out the remaining bytes in pieces no larger than maxSize; once they are used up, each
    // later call sets the error string and returns -1, and readError expects that string in its
    // message.
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_bytes.isEmpty()) {
            setErrorString(QStringLiteral("the disk went away"));
            return -1;
        }
        const qint64 count = qMin(maxSize, qint64(m_bytes.size()));
        std::memcpy(data, m_bytes.constData(), size_t(count));
        // Drops what was handed out, so the next call carries on after it.
        m_bytes.remove(0, count);
        return count;
    }
    // Writing is refused; the tests open the device read-only.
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
    // Always fills the whole buffer. When m_pending is empty it formats the next phrase, then
    // copies as much as fits, so a phrase can be split across calls. It never returns 0 or -1, so
    // only the reader stopping ends the stream.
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
        // Counts every byte handed out, including what QIODevice reads ahead into its own buffer,
        // and that total is what the test bounds.
        m_handedOut += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // The part of the current phrase not yet copied, carried from one call to the next.
    QByteArray m_pending;
    // Number of the next phrase to format.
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
    // Only successful reads are counted; 0 at end of file and -1 on error add nothing.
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
    // Gives -1 when /proc/self/io cannot be opened, and the caller then skips its check.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    // The kernel's rchar counts bytes returned by read calls whether or not they came from the
    // disk, so the zeros of a sparse file count too.
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// Writes a file whose path may hold bytes that are not UTF-8, which QFile cannot name.
bool writeFileBytes(const QByteArray &path, const QByteArray &bytes, mode_t mode = 0644)
{
    // Opens by the raw path bytes, so a name that is not valid UTF-8 reaches the kernel unchanged.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // A short write counts as failure.
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // close runs even when the write fell short, so the descriptor is always released.
    return ::close(fd) == 0 && written;
}

// Result of runProgram. exitCode stays -1 when fork or waitpid fails or the child did not exit
// normally; output is what the child wrote to standard output.
struct Run
{
    int exitCode = -1;
    QByteArray output;
};

// Starts the program named by its bytes in the given current folder and waits for it.
Run runProgram(const QByteArray &program, const QByteArray &currentFolder,
               const QByteArray &outputFile)
{
    // fork and execv take the program path and the current folder as raw bytes.
    const pid_t child = ::fork();
    // In the child, standard output is sent to outputFile and the current folder is changed. A
    // failure there ends it with 126 and a failed exec with 127, so the code shows which step
    // broke. _exit skips the atexit handlers and stdio flushing copied from the parent.
    if (child == 0) {
        const int out = ::open(outputFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::chdir(currentFolder.constData()) != 0)
            ::_exit(126);
        // argv[0] is the program path itself; the probe reads no arguments.
        char *const arguments[] = {const_cast<char *>(program.constData()), nullptr};
        ::execv(program.constData(), arguments);
        ::_exit(127);
    }
    Run run;
    int status = 0;
    // exitCode is set only for a normal exit.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    // Output is read after the child has ended; decodeName turns the path bytes back into a
    // QString.
    run.output = readFile(QFile::decodeName(outputFile));
    return run;
}

// How loadFailure prepares wordlist.dat before loading: nothing at all, a folder of that name, a
// named pipe, a plain file, a file without read permission, or a symbolic link to a missing file.
enum class Fixture { NoFile, Folder, Pipe, File, UnreadableFile, DanglingLink };

} // namespace

// Lets Fixture be a QTest data column.
Q_DECLARE_METATYPE(Fixture)

class TestWordList : public QObject
{
    Q_OBJECT

private slots:
    void fieldSyntax_data();
    void fieldSyntax();
    void byteOrderMark_data();
    void byteOrderMark();
    void pathBytes_data();
    void pathBytes();
    void programFolderHoldsThisProgram();
    void readsTheListBesideTheProgram_data();
    void readsTheListBesideTheProgram();
    void refusesAnUnknownFolder_data();
    void refusesAnUnknownFolder();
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

    // fifty holds phraseCount phrases; mixed regroups them five to a line joined by commas, so the
    // CR LF row covers both separators at once.
    const QStringList fifty = numberedPhrases(QStringLiteral("phrase "), phraseCount);
    QStringList mixed;
    for (int i = 0; i < phraseCount; i += 5)
        mixed.append(QString::fromUtf8(joined(fifty.mid(i, 5), ",")));

    QTest::newRow("one phrase per line") << joined(fifty, "\n") + '\n' << fifty;
    QTest::newRow("all on one line, separated by commas") << joined(fifty, ",") << fifty;
    QTest::newRow("lines of five, CR LF") << joined(mixed, "\r\n") + "\r\n" << fifty;
    // CR LF and a lone CR each end a line, like LF.
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList {"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList {"a", "b"};
    QTest::newRow("leading blanks dropped")
        << QByteArray("   a\n \t b\n") << QStringList {"a", "b"};
    QTest::newRow("trailing blanks dropped") << QByteArray("a  \t,b \n") << QStringList {"a", "b"};
    QTest::newRow("inner blanks kept")
        << QByteArray("two  words\ta\n") << QStringList {"two  words\ta"};
    QTest::newRow("quoted keeps commas and blanks")
        << QByteArray("\"  a, b \"\n") << QStringList {"  a, b "};
    // A quote at the start of a field keeps line ends as text until it is closed.
    QTest::newRow("quoted runs over a line end")
        << QByteArray("\"a\nb\"\n") << QStringList {"a\nb"};
    // Text between a closing quote and the next separator is dropped.
    QTest::newRow("after the closing quote dropped")
        << QByteArray("\"a\"xyz,\"b\"  \n") << QStringList {"a", "b"};
    // A quote that does not start a field is plain text.
    QTest::newRow("quote inside a plain field kept")
        << QByteArray("a\"b\n") << QStringList {"a\"b"};
    QTest::newRow("two commas give an empty phrase")
        << QByteArray("a,,b\n") << QStringList {"a", "", "b"};
    QTest::newRow("comma then line end gives an empty phrase")
        << QByteArray("a,\nb\n") << QStringList {"a", "", "b"};
    // Blanks between the comma and the CR LF are dropped, leaving an empty field.
    QTest::newRow("comma, blanks, CR LF give an empty phrase")
        << QByteArray("\"a\" , \t\r\nb\n") << QStringList {"a", "", "b"};
    QTest::newRow("empty quoted phrase") << QByteArray("\"\"\n") << QStringList {""};
    QTest::newRow("quoted spaces only") << QByteArray("\"   \"\n") << QStringList {"   "};
    // Lines that are empty or hold only blanks give no field at all, unlike a comma followed by a
    // line end.
    QTest::newRow("empty and blank lines give no field")
        << QByteArray("a\n\n \t \r\n\rb\n") << QStringList {"a", "b"};
    QTest::newRow("last field without a line end")
        << QByteArray("a\nlast") << QStringList {"a", "last"};
    // An open quote with no line end inside it that runs to the end of the file is accepted as the
    // 50th field; in loadFailure the open quote spans a line end, and there it is reported.
    QTest::newRow("quoted field meets the end of the file")
        << QByteArray("\"open end") << QStringList {"open end"};
    QTest::newRow("phrase listed twice")
        << QByteArray("same\nsame\n") << QStringList {"same", "same"};
    QTest::newRow("8-bit text") << QByteArray("Caf\xc3\xa9\n")
                                << QStringList {QStringLiteral("Caf\u00e9")};
    // 25 is the most that fits, counted in characters, not bytes.
    QTest::newRow("25 characters") << QByteArray(25, 'x') + '\n' << QStringList {QString(25, u'x')};
    QTest::newRow("25 characters of two bytes each") << QByteArray("\xc3\xa9").repeated(25) + '\n'
                                                     << QStringList {QString(25, QChar(0xe9))};
    // Trailing blanks are dropped before the length check, so 25 characters followed by 200 blanks
    // still fit.
    QTest::newRow("25 characters and 200 trailing blanks") << QByteArray(25, 'x') +
            QByteArray(200, ' ') + ",y\n" << QStringList {QString(25, u'x'), "y"};
    // fillerCount is 48 here, so a and b are phrases 49 and 50, and nothing after them is stored.
    QTest::newRow("fields after the 50th are ignored")
        << QByteArray("a\nb\nextra 1\nextra 2,extra 3\n") << QStringList {"a", "b"};
    // Neither the 500-character line nor the quote left open after the 50th field is reported.
    QTest::newRow("after the 50th: long, broken quote")
        << QByteArray("a\n") + QByteArray(500, 'x') + "\n\"never closed" << QStringList {"a"};
}

void TestWordList::fieldSyntax()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, expected);
    // A row expecting more than phraseCount phrases would give a negative count, and this check
    // catches it.
    const int fillerCount = phraseCount - int(expected.size());
    QVERIFY(fillerCount >= 0);

    QBuffer device;
    // Filler comes first, so the body fills the last slots: 2 expected phrases give 48 filler
    // lines, slots 0 to 47 filler and slots 48 and 49 the body.
    device.setData(fillerLines(fillerCount) + body);
    QVERIFY(device.open(QIODevice::ReadOnly));
    GameState state;
    QString error;
    // The name argument only shows up in error messages, as readError's message shows.
    QVERIFY2(readWordList(state, device, QStringLiteral("list"), &error), qPrintable(error));

    for (int slot = 0; slot < fillerCount; ++slot)
        QCOMPARE(state.wordList[slot], filler(slot));
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(state.wordList[fillerCount + i], expected[i]);
    // The slot just past the last phrase must stay empty.
    QVERIFY(state.wordList[phraseCount].isEmpty());
}

// The mark can only stand at the very start of the file, so these bodies come first and
// the filler lines after them.
void TestWordList::byteOrderMark_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QStringList>("expected");

    // The three-byte mark is skipped, and what follows is read as if it began the file: a quote
    // opens a quoted field, and leading blanks are dropped.
    QTest::newRow("before a quoted phrase")
        << QByteArray("\xef\xbb\xbf\"  a, b\"\n") << QStringList {"  a, b"};
    QTest::newRow("before blanks") << QByteArray("\xef\xbb\xbf \t x\n") << QStringList {"x"};
    // With only a line end after the mark, the first line is blank and gives no field.
    QTest::newRow("alone on the first line")
        << QByteArray("\xef\xbb\xbf\r\nx\n") << QStringList {"x"};
    // A partial mark is not skipped: its bytes stay in the phrase, and the expected text is built
    // from them with fromLocal8Bit.
    QTest::newRow("its first two bytes are text")
        << QByteArray("\xef\xbbx\n") << QStringList {QString::fromLocal8Bit("\xef\xbbx")};
    // Because the lone byte comes first, the quote that follows is inside a plain field and is
    // kept.
    QTest::newRow("its first byte is text")
        << QByteArray("\xef\"x\"\n") << QStringList {QString::fromLocal8Bit("\xef\"x\"")};
}

void TestWordList::byteOrderMark()
{
    QFETCH(QByteArray, start);
    QFETCH(QStringList, expected);

    QBuffer device;
    // Here the body comes first and a full set of filler lines follows, so the list is always
    // complete and the phrase after the body's must be filler 0.
    device.setData(start + fillerLines(phraseCount));
    QVERIFY(device.open(QIODevice::ReadOnly));
    GameState state;
    QString error;
    QVERIFY2(readWordList(state, device, QStringLiteral("list"), &error), qPrintable(error));
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(state.wordList[i], expected[i]);
    QCOMPARE(state.wordList[expected.size()], filler(0));
}

void TestWordList::pathBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The raw path bytes and the text readablePath should give for them.
    QTest::addColumn<QString>("readable");

    QTest::newRow("plain") << QByteArray("/tmp/game") << QStringLiteral("/tmp/game");
    QTest::newRow("UTF-8") << QByteArray("/caf\xc3\xa9/\xf0\x9f\x98\x80")
                           << QStringLiteral("/caf\u00e9/\U0001F600");
    // In the rows with bad bytes, each byte that is not part of a valid sequence becomes one
    // replacement character; a cut two-byte start gives two of them.
    QTest::newRow("Latin-1 byte") << QByteArray("/caf\xe9/x") << QStringLiteral("/caf\ufffd/x");
    QTest::newRow("lone continuation bytes")
        << QByteArray("/\x80\xbf") << QStringLiteral("/\ufffd\ufffd");
    QTest::newRow("overlong slash") << QByteArray("/\xc0\xaf") << QStringLiteral("/\ufffd\ufffd");
    QTest::newRow("encoded surrogate")
        << QByteArray("/\xed\xb2\x80") << QStringLiteral("/\ufffd\ufffd\ufffd");
    QTest::newRow("past U+10FFFF")
        << QByteArray("/\xf4\x90\x80\x80") << QStringLiteral("/\ufffd\ufffd\ufffd\ufffd");
    QTest::newRow("cut sequence at the end")
        << QByteArray("/a\xe2\x82") << QStringLiteral("/a\ufffd\ufffd");
    QTest::newRow("cut sequence before text") << QByteArray("/\xe2\x82"
                                                            "b")
                                              << QStringLiteral("/\ufffd\ufffdb");
}

void TestWordList::pathBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readable);

    // pathFromBytes must keep every byte, so pathBytes gives back the exact input even where
    // readablePath had to replace bytes.
    const QString path = pathFromBytes(bytes);
    // The :: picks the free function, which the test slot of the same name hides.
    QCOMPARE(::pathBytes(path), bytes);
    QCOMPARE(readablePath(path), readable);
}

void TestWordList::programFolderHoldsThisProgram()
{
    QString error;
    const QString folder = programFolder(&error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));
    // Must match Qt's own folder of the running executable.
    QCOMPARE(folder, QCoreApplication::applicationDirPath());
}

// The probe loads the list as the game does. It lies in a folder of the given name beside
// a list of its own, or with none there, and starts in a current folder that holds
// another list: only the one beside it may be read.
void TestWordList::readsTheListBesideTheProgram_data()
{
    QTest::addColumn<QByteArray>("folderName");
    QTest::addColumn<bool>("listBeside");

    QTest::newRow("plain name") << QByteArray("plain") << true;
    // Rows with a folder name that is not UTF-8 check that the probe still finds its folder by its
    // raw bytes.
    QTest::newRow("a name that is not UTF-8") << QByteArray("caf\xe9") << true;
    QTest::newRow("a name that is not UTF-8, no list there") << QByteArray("caf\xe9") << false;
    // A %1 in the name must reach the file system and the output unchanged.
    QTest::newRow("a name holding %1") << QByteArray("100%1 \xc3\xa9") << true;
}

void TestWordList::readsTheListBesideTheProgram()
{
    QFETCH(QByteArray, folderName);
    QFETCH(bool, listBeside);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Paths are built as bytes from here on, since the folder name need not be valid UTF-8.
    const QByteArray rootBytes = QFile::encodeName(root.path());
    const QByteArray folder = rootBytes + '/' + folderName;
    const QByteArray program = folder + "/wordlistprobe";
    const QByteArray besideList = folder + "/wordlist.dat";
    // QTemporaryDir cannot name what lies in a folder whose name is not UTF-8.
    const auto removeFolder = qScopeGuard([&] {
        ::unlink(program.constData());
        ::unlink(besideList.constData());
        ::rmdir(folder.constData());
    });
    // mkdir takes the raw bytes; 0 means the folder was made.
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    // WORDLIST_PROBE names the built probe binary; its bytes are copied beside the list and marked
    // executable.
    QVERIFY(writeFileBytes(program, readFile(QStringLiteral(WORDLIST_PROBE)), 0755));
    if (listBeside)
        QVERIFY(writeFileBytes(besideList, fillerLines(phraseCount)));
    const QString current = QDir(root.path()).filePath(QStringLiteral("current"));
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("current")));
    // The current folder holds a full list of "wrong N" phrases, so reading it instead would print
    // "wrong 0".
    QVERIFY(writeFile(wordListPath(current),
                      joined(numberedPhrases(QStringLiteral("wrong "), phraseCount), "\n")));

    const Run run = runProgram(program, QFile::encodeName(current), rootBytes + "/output");
    if (listBeside) {
        // The probe prints the first phrase with no line end, so the output is exactly "filler 0".
        QCOMPARE(run.output, filler(0).toUtf8());
        QCOMPARE(run.exitCode, 0);
    } else {
        // The expected message shows the path as readablePath gives it, with replacement
        // characters where the name is not UTF-8.
        const QString shownPath = readablePath(pathFromBytes(besideList));
        QCOMPARE(QString::fromUtf8(run.output),
                 "Cannot load the word list \"" + shownPath + "\": there is no such file.");
        // The probe returns 1 on any load failure.
        QCOMPARE(run.exitCode, 1);
    }
}

void TestWordList::refusesAnUnknownFolder_data()
{
    // None of these is an absolute folder, and the current folder and its lists subfolder both
    // hold full lists, so loading must fail rather than fall back on either of them.
    QTest::addColumn<QString>("folder");

    QTest::newRow("empty") << QString();
    QTest::newRow("the current folder by name") << QStringLiteral(".");
    QTest::newRow("relative") << QStringLiteral("lists");
}

void TestWordList::refusesAnUnknownFolder()
{
    QFETCH(QString, folder);

    QTemporaryDir currentFolder;
    QVERIFY(currentFolder.isValid());
    QVERIFY(QDir(currentFolder.path()).mkdir(QStringLiteral("lists")));
    QVERIFY(writeFile(wordListPath(currentFolder.path()), fillerLines(phraseCount)));
    QVERIFY(writeFile(wordListPath(currentFolder.path() + QStringLiteral("/lists")),
                      fillerLines(phraseCount)));
    const QString formerCurrent = QDir::currentPath();
    // Moving into the folder means a relative or empty folder would find a list if the loader
    // accepted it.
    QVERIFY(QDir::setCurrent(currentFolder.path()));
    GameState state;
    QString error;
    const bool loaded = loadWordList(state, folder, &error);
    // Restored before any check, since a failing check returns at once and would leave the current
    // folder changed.
    QDir::setCurrent(formerCurrent);

    QVERIFY(!loaded);
    // The message names only the file, as there is no folder to join it to.
    QCOMPARE(error,
             QStringLiteral("Cannot load the word list \"wordlist.dat\": the folder that holds it "
                            "is not known."));
    // Nothing is stored on refusal.
    QVERIFY(state.wordList[0].isEmpty());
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
    // Kept so the test can prove that loading does not write to the list.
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
    // Loading leaves both the file's content and its modification time unchanged.
    QCOMPARE(readFile(path), bytes);
    QCOMPARE(QFileInfo(path).lastModified(), modified);

    // Loading touches no other field.
    GameState fresh;
    // A fresh GameState gives the defaults to compare against.
    QCOMPARE(state.currentWord, fresh.currentWord);
    QCOMPARE(state.missCount, fresh.missCount);
    QCOMPARE(state.missLimit, fresh.missLimit);
}

void TestWordList::loadFailure_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    // fifty lines make a valid list, so with access refused only the permission can be at fault.
    const QByteArray fifty = fillerLines(phraseCount);
    // Six filler lines, one bad line, then 43 more make 50 lines, so the bad phrase is number 7,
    // counting from 1.
    const QByteArray six = fillerLines(6);
    const QByteArray rest = fillerLines(43);

    QTest::newRow("no file") << Fixture::NoFile << QByteArray() << "there is no such file.";
    QTest::newRow("a link to a missing file")
        << Fixture::DanglingLink << QByteArray() << "it is a link to a missing file.";
    QTest::newRow("a folder named wordlist.dat")
        << Fixture::Folder << QByteArray() << "it is a folder, not a file.";
    QTest::newRow("a pipe") << Fixture::Pipe << QByteArray() << "it is not a plain file.";
    QTest::newRow("access refused")
        << Fixture::UnreadableFile << fifty << "access to it was refused.";
    QTest::newRow("empty file") << Fixture::File << QByteArray()
                                << "it holds only 0 phrases, and 50 are needed.";
    QTest::newRow("49 fields") << Fixture::File << fillerLines(49)
                               << "it holds only 49 phrases, and 50 are needed.";
    // A trailing comma at the end of the file adds no empty 50th phrase, unlike a comma followed
    // by a line end in fieldSyntax.
    QTest::newRow("49 fields and a comma at the end of the file")
        << Fixture::File << joined(numberedPhrases(QStringLiteral("p"), 49), ",") + ','
        << "it holds only 49 phrases, and 50 are needed.";
    QTest::newRow("blank lines only") << Fixture::File << QByteArray("\n  \n\t\r\n")
                                      << "it holds only 0 phrases, and 50 are needed.";
    // One character too many shows the full text and its length.
    QTest::newRow("26 characters")
        << Fixture::File << six + QByteArray(26, 'x') + '\n' + rest
        << "phrase 7, \"" + QString(26, u'x') + "\", has 26 characters; at most 25 fit.";
    QTest::newRow("26 characters of two bytes each")
        << Fixture::File << six + QByteArray("\xc3\xa9").repeated(26) + '\n' + rest
        << "phrase 7, \"" + QString(26, QChar(0xe9)) + "\", has 26 characters; at most 25 fit.";
    QTest::newRow("quoted, 30 characters")
        << Fixture::File << six + '"' + QByteArray(30, 'q') + "\"\n" + rest
        << "phrase 7, \"" + QString(30, u'q') + "\", has 30 characters; at most 25 fit.";
    // A far longer phrase is shown as its first 25 characters and "...", with no count.
    QTest::newRow("500 characters")
        << Fixture::File << six + QByteArray(500, 'x') + '\n' + rest
        << "phrase 7, \"" + QString(25, u'x') + "...\", is longer than 25 characters.";
    // Since y follows the 200 blanks, they are inner blanks and are not dropped, so the phrase is
    // too long.
    QTest::newRow("25 characters, 200 blanks and one more")
        << Fixture::File << six + QByteArray(25, 'x') + QByteArray(200, ' ') + "y\n" + rest
        << "phrase 7, \"" + QString(25, u'x') + "...\", is longer than 25 characters.";
    // %1 and %2 appear in the message as written; at 33 characters the phrase is still shown
    // whole, with a count.
    QTest::newRow("a phrase holding %1 and %2")
        << Fixture::File << six + "x%1 %2 abcdefghijklmnopqrstuvwxyz\n" + rest
        << "phrase 7, \"x%1 %2 abcdefghijklmnopqrstuvwxyz\", has 33 characters; at most 25 fit.";
    const QString face = QStringLiteral("\U0001F600");
    // Each of these characters takes two UTF-16 units, so a cut at 25 units would split one; the
    // message keeps 12 whole characters, 24 units, instead.
    QTest::newRow("cut between the halves of a character")
        << Fixture::File << six + QByteArray("\xf0\x9f\x98\x80").repeated(30) + '\n' + rest
        << "phrase 7, \"" + face.repeated(12) + "...\", is longer than 25 characters.";
    QTest::newRow("quoted, 200 characters on one line")
        << Fixture::File << six + '"' + QByteArray(200, 'q') + "\"\n" + rest
        << "phrase 7, \"" + QString(25, u'q') + "...\", is longer than 25 characters.";
    // The text of the open quote is shown only up to its first line end, followed by "...".
    QTest::newRow("a quote left open")
        << Fixture::File << six + "\"never closed\n" + rest
        << "a double quote was left open in phrase 7, \"never closed...\".";
    QTest::newRow("a quote left open, CR LF")
        << Fixture::File << six + "\"never closed\r\n" + rest
        << "a double quote was left open in phrase 7, \"never closed...\".";
    // 49 filler lines, then a quote left open across the last lines, so phrase 50 is the one
    // reported.
    QTest::newRow("a quote left open to the end of the file")
        << Fixture::File << fillerLines(49) + "\"unclosed\nat the very end of it\n"
        << "a double quote was left open in phrase 50, \"unclosed...\".";
    // Without a final line end, the 50th field is still checked for length.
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
    case Fixture::DanglingLink:
        // The target is a relative name that does not exist beside the link.
        QVERIFY(QFile::link(QStringLiteral("gone.dat"), path));
        break;
    case Fixture::UnreadableFile:
        if (::geteuid() == 0)
            QSKIP("Root reads a file whatever its permissions say, so access cannot be refused.");
        QVERIFY(writeFile(path, bytes));
        // Only write permission is left, so reading is refused.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        break;
    case Fixture::File:
        QVERIFY(writeFile(path, bytes));
        break;
    }
    // Only a real file has a modification time to compare after loading.
    const bool isFile = fixture == Fixture::File || fixture == Fixture::UnreadableFile;
    const QDateTime modified = isFile ? QFileInfo(path).lastModified() : QDateTime();

    GameState state;
    QString error;
    QVERIFY(!loadWordList(state, folder.path(), &error));
    // Apart from the unknown-folder refusal, failure messages name the full path.
    QCOMPARE(error, "Cannot load the word list \"" + path + "\": " + reason);
    // Loading must also fail with no place to put the message.
    QVERIFY(!loadWordList(state, folder.path(), nullptr));

    if (isFile) {
        // Read permission is given back first, so the content can be read and compared.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(readFile(path), bytes);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    }
}

void TestWordList::readError_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("failingPhrase");

    // failingPhrase counts from 1: with no bytes at all, the first phrase fails; after "a\nb\n",
    // the third.
    QTest::newRow("at the start") << QByteArray() << 1;
    QTest::newRow("between fields") << QByteArray("a\nb\n") << 3;
    // A read error in the middle of a field names that field, even though part of it was already
    // read.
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
    // The path given appears quoted in the message, and the device's error string appears in
    // brackets.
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
    // Succeeds even though the stream never ends, so readWordList stops after the phraseCount
    // fields it needs.
    QVERIFY2(readWordList(state, device, QStringLiteral("stream"), &error), qPrintable(error));

    const QStringList phrases = numberedPhrases(QStringLiteral("endless "), phraseCount);
    for (int slot = 0; slot < phraseCount; ++slot)
        QCOMPARE(state.wordList[slot], phrases[slot]);
    QVERIFY(state.wordList[phraseCount].isEmpty());
    // Bytes handed out, read-ahead included, stay below fewKilobytes, so the reader never tries to
    // reach the end.
    QVERIFY2(device.bytesHandedOut() < fewKilobytes,
             qPrintable(QString::number(device.bytesHandedOut())));
}

void TestWordList::hugeFileIsReadOnlyAtItsStart()
{
    // 600 MiB, far more than fewKilobytes would allow if the file were read whole.
    constexpr qint64 hugeSize = 600LL * 1024 * 1024;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = wordListPath(folder.path());
    const QStringList phrases = numberedPhrases(QStringLiteral("film "), phraseCount);
    QVERIFY(writeFile(path, joined(phrases, "\n") + '\n'));
    // Sparse: hundreds of megabytes of zero bytes that take no room on the disk.
    QVERIFY(QFile::resize(path, hugeSize));
    // Confirms the resize took effect, so the file really is this large.
    QCOMPARE(QFileInfo(path).size(), hugeSize);

    // First read through the device interface, counting bytes at the QFile level.
    CountingFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    GameState counted;
    QString error;
    QVERIFY2(readWordList(counted, file, path, &error), qPrintable(error));
    QVERIFY2(file.bytesHandedOut() < fewKilobytes,
             qPrintable(QString::number(file.bytesHandedOut())));

    // Then through loadWordList, whose own file the test cannot reach, so the kernel's count for
    // the process is used; if it could not be read, the bound is skipped.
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
