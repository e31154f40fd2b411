/*
 * Tests ModalCloser against each kind of modal window it handles, and ShownMessageBox against a
 * message box and a plain dialog. Each closing case opens its window while the closer is polling,
 * so exec() or the wait returns only once the closer has closed that window.
 */
#include "modalcloser.h"
#include "shownmessagebox.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

enum class Modal { OkBox, CancelBox, Dialog, Window };
Q_DECLARE_METATYPE(Modal)

class tst_ModalCloser : public QObject
{
    Q_OBJECT

private slots:
    void closesWhatItSaw_data();
    void closesWhatItSaw();
    void readsMessageBox();
};

void tst_ModalCloser::closesWhatItSaw_data()
{
    QTest::addColumn<Modal>("modal");

    QTest::newRow("message box with OK") << Modal::OkBox;
    QTest::newRow("message box without OK") << Modal::CancelBox;
    QTest::newRow("dialog") << Modal::Dialog;
    QTest::newRow("application-modal window") << Modal::Window;
}

void tst_ModalCloser::closesWhatItSaw()
{
    QFETCH(Modal, modal);

    // Filled in by the look, which runs while the modal window is still up.
    QWidget *seen = nullptr;
    bool visibleWhenSeen = false;
    ModalCloser closer([&](QWidget *shown) {
        seen = shown;
        visibleWhenSeen = shown->isVisible();
    });
    QVERIFY(!closer.closedOne());

    switch (modal) {
    case Modal::OkBox: {
        QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("text"), QMessageBox::Ok);
        QCOMPARE(box.exec(), int(QMessageBox::Ok));
        QCOMPARE(seen, &box);
        break;
    }
    case Modal::CancelBox: {
        QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("text"),
                        QMessageBox::Cancel);
        // Rejected rather than answered: what matters is that exec() returns.
        box.exec();
        QVERIFY(!box.isVisible());
        QCOMPARE(seen, &box);
        break;
    }
    case Modal::Dialog: {
        QDialog dialog;
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(seen, &dialog);
        break;
    }
    case Modal::Window: {
        QWidget window;
        window.setWindowModality(Qt::ApplicationModal);
        // Without this, closing the last visible window could end the application's event loop.
        window.setAttribute(Qt::WA_QuitOnClose, false);
        window.show();
        // show() does not block, so the test spins an event loop of its own until the closer's
        // poll has fired.
        QTRY_VERIFY(closer.closedOne());
        QVERIFY(!window.isVisible());
        QCOMPARE(seen, &window);
        break;
    }
    }
    QVERIFY(closer.closedOne());
    QVERIFY(visibleWhenSeen);
    // No modal window is left behind to block the next row.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void tst_ModalCloser::readsMessageBox()
{
    QWidget owner;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Title"), QStringLiteral("Some text"),
                    QMessageBox::Ok | QMessageBox::Cancel, &owner);
    const std::optional<ShownMessageBox> shown = ShownMessageBox::of(&box);
    QVERIFY(shown);
    QCOMPARE(shown->owner, &owner);
    QCOMPARE(shown->title, QStringLiteral("Title"));
    QCOMPARE(shown->text, QStringLiteral("Some text"));
    QCOMPARE(shown->icon, QMessageBox::Warning);
    QCOMPARE(shown->buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // Two standard buttons give two button widgets.
    QCOMPARE(shown->buttonCount, 2);

    QDialog dialog;
    // A dialog that is no QMessageBox yields nothing.
    QVERIFY(!ShownMessageBox::of(&dialog));
}

QTEST_MAIN(tst_ModalCloser)
#include "tst_modalcloser.moc"
