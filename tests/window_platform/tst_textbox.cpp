/*
 * Checks that pasting into a TextBox inserts the clipboard's plain text at the cursor. When the
 * clipboard holds no text, the box is left unchanged. Each row installs its clipboard data, puts
 * the cursor between "a" and "b", and sends the platform's Paste key sequence.
 */
#include "textbox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

class tst_TextBox : public QObject
{
    Q_OBJECT

private slots:
    void pasteTakesOnlyText_data();
    void pasteTakesOnlyText();
};

void tst_TextBox::pasteTakesOnlyText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    // What an X11 clipboard that nobody owns hands over: no format at all.
    QTest::newRow("empty clipboard") << QString() << QByteArray() << QStringLiteral("ab");
    QTest::newRow("a picture only")
        << QStringLiteral("image/png") << QByteArray("\x89PNG") << QStringLiteral("ab");
    QTest::newRow("text") << QStringLiteral("text/plain") << QByteArray("xyz")
                          << QStringLiteral("axyzb");
}

void tst_TextBox::pasteTakesOnlyText()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    auto *clip = new QMimeData;
    // An empty format leaves the mime data with no formats at all, rather than one with an empty
    // name.
    if (!format.isEmpty())
        clip->setData(format, data);
    // The clipboard takes ownership of clip, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(clip);
    TextBox box;
    box.setPlainText(QStringLiteral("ab"));
    // Moving to the start and then one character forward puts the cursor between "a" and "b", so
    // pasting "xyz" gives "axyzb".
    box.moveCursor(QTextCursor::Start);
    box.moveCursor(QTextCursor::NextCharacter);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QTest::keySequence(&box, QKeySequence::Paste);

    QCOMPARE(box.toPlainText(), expected);
}

QTEST_MAIN(tst_TextBox)
#include "tst_textbox.moc"
