#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// What the closer saw of the box before it pressed OK.
struct SeenBox
{
    bool found = false;
    QWidget *owner = nullptr;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
    qsizetype buttonCount = 0;
};

class tst_MessageBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTextUntitledWithOnlyOk_data();
    void showsTextUntitledWithOnlyOk();

private:
    // A modal box blocks the test in its own loop: this polls from that loop
    // for the box, notes what it shows and presses its OK button.
    void armOkCloser(SeenBox *seen);
};

void tst_MessageBox::initTestCase()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tolvarin"));
}

void tst_MessageBox::showsTextUntitledWithOnlyOk_data()
{
    QTest::addColumn<bool>("owned");
    QTest::addColumn<QString>("text");

    QTest::newRow("warning over its window")
        << true << QStringLiteral("Try guessing with only ONE LETTER, you idiot!");
    QTest::newRow("two lines, no owner") << false << QStringLiteral("first line\nsecond line");
}

void tst_MessageBox::showsTextUntitledWithOnlyOk()
{
    QFETCH(bool, owned);
    QFETCH(QString, text);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Main"));
    window.show();
    QWidget *owner = owned ? &window : nullptr;
    SeenBox seen;
    armOkCloser(&seen);

    messageBox(owner, text);

    QVERIFY(seen.found);
    QCOMPARE(seen.owner, owner);
    QCOMPARE(seen.title, QStringLiteral("Tolvarin"));
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void tst_MessageBox::armOkCloser(SeenBox *seen)
{
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, poll, [poll, seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen->found = true;
        seen->owner = box->parentWidget();
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        seen->buttonCount = box->buttons().size();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        poll->deleteLater();
    });
    poll->start(10);
}

QTEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
