/*
 * Checks that messageBox shows a single modal box whose readings match the call, and that no modal
 * widget is left once it returns. A ModalCloser closes the modal widget it finds and first hands
 * it to a callback, which records what ShownMessageBox reads off it. The test then compares those
 * readings with the owner and text it passed in. initTestCase must run first: the title check
 * relies on the display name it sets, and the button-icon check relies on the style it installs.
 */
#include "messagebox.h"
#include "modalcloser.h"
#include "shownmessagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTest>

class tst_MessageBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTextUntitledWithOnlyOk_data();
    void showsTextUntitledWithOnlyOk();
};

namespace {

// Styles of some desktops put an icon on each dialog button; the game's box has none.
class IconButtonsStyle : public QProxyStyle
{
public:
    // Turns on icons for dialog buttons, so the check that the box's buttons carry none shows the
    // box turns them off itself rather than getting that from the style's default.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void tst_MessageBox::initTestCase()
{
    // The expected title is this display name, not the owner window's title "Main", so the box
    // takes its title from the application.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tolvarin"));
    QApplication::setStyle(new IconButtonsStyle);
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
    // The rows cover both an owner window and a null owner, and the owner check must hold either
    // way.
    QWidget *owner = owned ? &window : nullptr;
    std::optional<ShownMessageBox> seen;
    // The callback runs on the modal widget while it is still open, so seen keeps its readings
    // after messageBox has returned.
    ModalCloser closer([&seen](QWidget *modal) { seen = ShownMessageBox::of(modal); });

    messageBox(owner, text);

    QVERIFY(closer.closedOne());
    QVERIFY(seen);
    QCOMPARE(seen->owner, owner);
    QCOMPARE(seen->title, QStringLiteral("Tolvarin"));
    QCOMPARE(seen->text, text);
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The count is checked apart from the flags, since the flags alone would not show an extra
    // non-standard button.
    QCOMPARE(seen->buttonCount, 1);
    QVERIFY(!seen->buttonsHaveIcons);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
