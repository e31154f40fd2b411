// Clicks travel through the window, as the mouse's do, so they land on whatever
// control lies in front at that point.
#define QTEST_QPA_MOUSE_HANDLING

#include "fontsubstitutes.h"
#include "frmabout.h"
#include "frmhowto.h"
#include "frmmaingame.h"
#include "helpmenu.h"
#include "pictures.h"
#include "unloading.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <limits>

namespace {

// The main window is reached through form<frmMainGame>(), the same window initTestCase keeps in
// m_main. The action is looked up afresh on each call.
QAction *helpAbout()
{
    return form<frmMainGame>()->findChild<QAction *>(QStringLiteral("mnuHelpAbout"));
}

// Returns null when no about window is loaded, so tests can tell open from closed without going
// through form<frmAbout>().
frmAbout *openedAbout()
{
    return isLoaded<frmAbout>() ? form<frmAbout>() : nullptr;
}

template<class T>
T *control(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

QLabel *hiddenPicture(frmAbout *about)
{
    return control<QLabel>(about, "billFreed");
}

// Converting to RGB32 makes comparisons ignore the stored image format.
QImage resourceImage(const char *resource)
{
    return QImage(QString::fromLatin1(resource)).convertToFormat(QImage::Format_RGB32);
}

// What the window shows at the logo's place.
QImage shownAtLogo(frmAbout *about)
{
    // The rectangle is Image1's geometry, so the grab shows whatever is drawn in front there: the
    // logo or billFreed.
    return about->grab(QRect(168, 80, 100, 100)).toImage().convertToFormat(QImage::Format_RGB32);
}

QMap<QString, QRect> controlPlaces(QWidget *window)
{
    QMap<QString, QRect> places;
    // Only direct children are keyed, by object name. Comparing two snapshots catches any control
    // that moved or resized.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        places.insert(child->objectName(), child->geometry());
    return places;
}

// Centred as it opens, before the frame around it is known: its centre may then
// lie off the screen's by as much as the frame adds on either side.
bool isCentredOnScreen(QWidget *window)
{
    // The allowance is half of what the frame adds, plus 1 for rounding. A frame 8 pixels wider
    // than the client area allows a horizontal offset of 8 / 2 + 1 = 5.
    const QRect frame = window->frameGeometry();
    const QPoint offset = frame.center() - window->screen()->availableGeometry().center();
    return qAbs(offset.x()) <= (frame.width() - window->width()) / 2 + 1 &&
        qAbs(offset.y()) <= (frame.height() - window->height()) / 2 + 1;
}

} // namespace

// initTestCase shows one main window, which is shared by every test, so state left by one test
// carries into the next. Each test opens its own about window, and cleanup unloads it.
class tst_frmAbout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void captionsAreNotCutOff();
    void logoLiesInFrontOfTheLabels();
    void logoPicture_data();
    void logoPicture();

    void openingFromTheKeyboard();
    void openingDisablesTheMainWindowAndFocusesOk();
    void keysThatClose_data();
    void keysThatClose();
    void keysThatCloseNothing_data();
    void keysThatCloseNothing();
    void closing_data();
    void closing();
    void reopeningStartsAfresh();

    void logoClicks_data();
    void logoClicks();
    void quickDoubleClickCountsTwice();
    void lettingGoOffTheLogoIsNoClick();
    void freedBillShowsAtTheLogo();

    void mainWindowTakesNoInputWhileOpen();
    void gameGoesOnAfterClosing();

private:
    frmAbout *open();
    void clickLogo(frmAbout *about, int times);

    frmMainGame *m_main = nullptr;
};

// connectHelpMenu wires the Help entries, and the run stops early if the About entry is missing.
void tst_frmAbout::initTestCase()
{
    installFontSubstitutes();
    m_main = showModeless<frmMainGame>();
    connectHelpMenu(m_main);
    QVERIFY(helpAbout());
}

void tst_frmAbout::init()
{
    // Each test starts with the main window enabled and active. A main window still disabled from
    // an earlier test fails here.
    QVERIFY(m_main->isEnabled());
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
}

// Unloading the about window hands the main window back, whatever a test left.
void tst_frmAbout::cleanup()
{
    // frmHowTo is unloaded too, in case input reached the Help menu's other entry.
    unloadAndDelete<frmAbout>();
    unloadAndDelete<frmHowTo>();
}

// Opens the window through the menu action, as a user would. Returns null if no window loaded or
// it never became active, so QVERIFY(about) covers both cases.
frmAbout *tst_frmAbout::open()
{
    helpAbout()->trigger();
    frmAbout *about = openedAbout();
    if (about && !QTest::qWaitForWindowActive(about))
        return nullptr;
    return about;
}

void tst_frmAbout::clickLogo(frmAbout *about, int times)
{
    // With QTEST_QPA_MOUSE_HANDLING each click lands on whatever control is in front at the logo's
    // centre, not necessarily on the logo widget.
    auto *logo = control<QWidget>(about, "Image1");
    for (int k = 0; k < times; ++k)
        QTest::mouseClick(logo, Qt::LeftButton);
}

void tst_frmAbout::window()
{
    frmAbout *about = open();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QVERIFY(about->isWindow());
    QCOMPARE(about->parentWidget(), nullptr);

    const Qt::WindowFlags flags = about->windowFlags();
    // A Tool window with no parent, a close box and no minimise or maximise buttons. Its size is
    // fixed at 276 by 270 through equal minimum and maximum.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    QCOMPARE(about->size(), QSize(276, 270));
    QCOMPARE(about->minimumSize(), QSize(276, 270));
    QCOMPARE(about->maximumSize(), QSize(276, 270));
    QVERIFY(isCentredOnScreen(about));

    // A spot no control covers shows the button face.
    const QImage shown = about->grab().toImage();
    // (250, 20) lies right of lblTitle, which ends at x 232, and above Image1, which starts at y
    // 80. (270, 260) lies right of Image1's last column, 267, and right of cmdLeave, which ends at
    // x 232.
    QCOMPARE(shown.pixelColor(250, 20), about->palette().color(QPalette::Button));
    QCOMPARE(shown.pixelColor(270, 260), about->palette().color(QPalette::Button));
}

void tst_frmAbout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("bold");

    const QString times = QStringLiteral("Times New Roman");
    QTest::newRow("lblTitle") << "lblTitle"
                              << "Tolvarin" << QRect(8, 16, 225, 57) << times << 36.0 << true;
    QTest::newRow("lblVersion") << "lblVersion"
                                << "Version 1.0" << QRect(8, 80, 161, 33) << times << 21.75
                                << false;
    QTest::newRow("lblBY") << "lblBY"
                           << "Created by Dallowen" << QRect(8, 120, 225, 49) << "Comic Sans MS"
                           << 12.0 << true;
    QTest::newRow("lblContact") << "lblContact"
                                << "Contact me at    tolvarin@example.org" << QRect(8, 184, 225, 17)
                                << times << 9.75 << true;
    QTest::newRow("lblWebsite") << "lblWebsite"
                                << "Find me at   www.example.org/tolvarin" << QRect(8, 208, 225, 17)
                                << times << 9.75 << true;
    QTest::newRow("Image1") << "Image1"
                            << "" << QRect(168, 80, 100, 100) << "" << 0.0 << false;
    QTest::newRow("cmdLeave") << "cmdLeave"
                              << "O K" << QRect(32, 232, 201, 33) << "MS Sans Serif" << 13.5
                              << true;
}

void tst_frmAbout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(QString, family);
    QFETCH(qreal, pointSize);
    QFETCH(bool, bold);

    frmAbout *about = open();
    QVERIFY(about);
    auto *widget = about->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), about);
    QCOMPARE(widget->geometry(), place);
    QVERIFY(widget->isVisible());
    if (!family.isEmpty()) {
        QCOMPARE(widget->font().family(), family);
        QCOMPARE(widget->font().pointSizeF(), pointSize);
        QCOMPARE(widget->font().bold(), bold);
    }

    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), caption);
        // The button must take focus by Tab. Every other control is a label taking no focus, which
        // leaves O K as the only focus target.
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        return;
    }
    QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    auto *label = qobject_cast<QLabel *>(widget);
    QVERIFY(label);
    // Image1 must show the logo resource with no frame. The other labels are checked for plain
    // text, top-left alignment, wrapping, a filled background and no buddy.
    if (name == QLatin1String("Image1")) {
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
        QCOMPARE(label->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 resourceImage(picture("logo").resource));
        return;
    }
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(label->wordWrap());
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->buddy(), nullptr);
}

// The contact and web addresses are ours: each caption must fit its label whole.
void tst_frmAbout::captionsAreNotCutOff()
{
    frmAbout *about = open();
    QVERIFY(about);
    for (const char *name : {"lblTitle", "lblVersion", "lblBY", "lblContact", "lblWebsite"}) {
        auto *label = control<QLabel>(about, name);
        // The caption is wrapped within the label's width in a 1000-pixel-tall box. The resulting
        // height and width must both fit the label.
        const QRect wrapped =
            label->fontMetrics().boundingRect(QRect(QPoint(), QSize(label->width(), 1000)),
                                              Qt::AlignLeft | Qt::TextWordWrap, label->text());
        QVERIFY2(wrapped.height() <= label->height(), name);
        QVERIFY2(wrapped.width() <= label->width(), name);
    }
    for (const char *name : {"lblContact", "lblWebsite"}) {
        auto *label = control<QLabel>(about, name);
        // These two captions must also fit on one line, unwrapped.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
    }
}

void tst_frmAbout::logoLiesInFrontOfTheLabels()
{
    frmAbout *about = open();
    QVERIFY(about);
    auto *logo = control<QWidget>(about, "Image1");
    // lblVersion spans x 8 to 168 and y 80 to 112, and lblBY spans x 8 to 232 and y 120 to 168.
    // Points such as (168, 90) and (232, 168) lie in both a label and Image1, which starts at x
    // 168 and y 80, so childAt returning the logo proves the logo is stacked in front.
    QCOMPARE(about->childAt(168, 120), logo);
    QCOMPARE(about->childAt(232, 168), logo);
    QCOMPARE(about->childAt(168, 90), logo);
    // One column to the left, x 167, lies outside Image1, so the labels show there.
    QCOMPARE(about->childAt(167, 90), control<QWidget>(about, "lblVersion"));
    QCOMPARE(about->childAt(167, 130), control<QWidget>(about, "lblBY"));
    QCOMPARE(shownAtLogo(about), resourceImage(picture("logo").resource));
}

void tst_frmAbout::logoPicture_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");

    // Background points must match exactly; the squares' points may differ by up to about (12) per
    // channel.
    const QColor ground(192, 192, 192);
    const QColor dark(49, 4, 153);
    const QColor band(49, 0, 202);
    const int about = 12;

    // The ground, at the picture's corners and just outside each square.
    for (QPoint at : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 99), QPoint(99, 99), QPoint(3, 3),
                      QPoint(3, 40), QPoint(40, 3), QPoint(95, 50), QPoint(50, 95), QPoint(95, 95),
                      QPoint(90, 14), QPoint(85, 3), QPoint(14, 90), QPoint(3, 85)})
        QTest::addRow("ground %d,%d", at.x(), at.y()) << at << ground << 0;
    // The dark square's corners, (4, 4) to (84, 84).
    for (QPoint at : {QPoint(4, 4), QPoint(84, 4), QPoint(4, 84), QPoint(84, 84), QPoint(8, 8)})
        QTest::addRow("dark square %d,%d", at.x(), at.y()) << at << dark << about;
    // The brighter square behind it shows as a band of 10 pixels, x or y 85 to 94.
    for (QPoint at :
         {QPoint(85, 15), QPoint(94, 15), QPoint(90, 50), QPoint(85, 84), QPoint(15, 85),
          QPoint(15, 94), QPoint(50, 90), QPoint(94, 94), QPoint(85, 85)})
        QTest::addRow("band %d,%d", at.x(), at.y()) << at << band << about;
}

void tst_frmAbout::logoPicture()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);

    const QImage logo(QString::fromLatin1(picture("logo").resource));
    QCOMPARE(logo.size(), QSize(100, 100));
    const QColor shown = logo.pixelColor(at);
    // Alpha must be exactly 255, so the logo has no transparency.
    QVERIFY2(qAbs(shown.red() - colour.red()) <= tolerance &&
                 qAbs(shown.green() - colour.green()) <= tolerance &&
                 qAbs(shown.blue() - colour.blue()) <= tolerance && shown.alpha() == 255,
             qPrintable(QStringLiteral("rgba(%1, %2, %3, %4)")
                            .arg(shown.red())
                            .arg(shown.green())
                            .arg(shown.blue())
                            .arg(shown.alpha())));
}

// Alt+H opens the Help menu and A chooses its &About entry.
void tst_frmAbout::openingFromTheKeyboard()
{
    // The key goes to the main window, and the Help menu opens as a popup that receives the next
    // key.
    QTest::keyClick(m_main, Qt::Key_H, Qt::AltModifier);
    QWidget *menu = QApplication::activePopupWidget();
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_A);
    frmAbout *about = openedAbout();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(about));
    QVERIFY(!m_main->isEnabled());
}

void tst_frmAbout::openingDisablesTheMainWindowAndFocusesOk()
{
    QVERIFY(!isLoaded<frmAbout>());
    frmAbout *about = open();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QVERIFY(!m_main->isEnabled());
    QCOMPARE(QApplication::activeWindow(), about);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(about, "cmdLeave"));
    // The click count starts at 1 when the window opens, one more than the clicks made.
    QCOMPARE(about->logoClickCount(), qint16(1));
    QVERIFY(!about->isLogoRevealed());
    QVERIFY(!hiddenPicture(about)->isVisibleTo(about));
}

void tst_frmAbout::keysThatClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("space bar") << int(Qt::Key_Space);
}

void tst_frmAbout::keysThatClose()
{
    QFETCH(int, key);
    frmAbout *about = open();
    QVERIFY(about);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // The window is only unloaded on close; deleteUnloadedWindows runs before isLoaded is checked.
    deleteUnloadedWindows();
    QVERIFY(!isLoaded<frmAbout>());
    QVERIFY(m_main->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(m_main));
}

void tst_frmAbout::keysThatCloseNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Each key is sent twice. Tab and Shift+Tab keep focus on O K because no other control takes
    // focus, and Escape must not close the window. No control may move, and the window itself must
    // stay where it was.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void tst_frmAbout::keysThatCloseNothing()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    frmAbout *about = open();
    QVERIFY(about);
    const QMap<QString, QRect> places = controlPlaces(about);
    const QRect frame = about->geometry();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    deleteUnloadedWindows();
    QCOMPARE(openedAbout(), about);
    QVERIFY(about->isVisible());
    QVERIFY(!m_main->isEnabled());
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(about, "cmdLeave"));
    QCOMPARE(controlPlaces(about), places);
    QCOMPARE(about->geometry(), frame);
}

void tst_frmAbout::closing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("O K clicked") << "click";
    QTest::newRow("close box") << "close box";
    QTest::newRow("close command") << "close command";
}

void tst_frmAbout::closing()
{
    QFETCH(QString, way);
    frmAbout *about = open();
    QVERIFY(about);
    // The three ways are a click on O K, the window system's close request through windowHandle(),
    // and QWidget::close(). Each must unload the window and re-enable the main window.
    if (way == QLatin1String("click"))
        QTest::mouseClick(control<QWidget>(about, "cmdLeave"), Qt::LeftButton);
    else if (way == QLatin1String("close box"))
        about->windowHandle()->close();
    else
        about->close();
    deleteUnloadedWindows();
    QVERIFY(!isLoaded<frmAbout>());
    QVERIFY(m_main->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    QCOMPARE(QApplication::activeWindow(), m_main);
}

// Each opening loads the window anew: counter, flag, hidden picture and place.
void tst_frmAbout::reopeningStartsAfresh()
{
    frmAbout *about = open();
    QVERIFY(about);
    // 35 clicks pass the 29 needed to reveal the picture, and move(0, 0) shifts the window. After
    // reopening, the count must be back to 1, the picture hidden and the window centred again.
    clickLogo(about, 35);
    QVERIFY(about->isLogoRevealed());
    about->move(0, 0);
    about->windowHandle()->close();
    deleteUnloadedWindows();
    QVERIFY(!isLoaded<frmAbout>());
    QVERIFY(QTest::qWaitForWindowActive(m_main));

    about = open();
    QVERIFY(about);
    QCOMPARE(about->logoClickCount(), qint16(1));
    QVERIFY(!about->isLogoRevealed());
    QVERIFY(!hiddenPicture(about)->isVisibleTo(about));
    QVERIFY(isCentredOnScreen(about));
    QVERIFY(!m_main->isEnabled());
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(about, "cmdLeave"));
}

void tst_frmAbout::logoClicks_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstShownAt"); // 0: never

    // The count is clicks + 1 up to the qint16 maximum, 32767. 32766 clicks reach it exactly, and
    // 32769 clicks leave it there without wrapping. The reveal comes on click 29, when the count
    // becomes 30; 28 clicks reveal nothing.
    constexpr int ceiling = std::numeric_limits<qint16>::max();
    QTest::newRow("none") << 0 << 1 << 0;
    QTest::newRow("one") << 1 << 2 << 0;
    QTest::newRow("28") << 28 << 29 << 0;
    QTest::newRow("29") << 29 << 30 << 29;
    QTest::newRow("30") << 30 << 31 << 29;
    QTest::newRow("up to the ceiling") << ceiling - 1 << ceiling << 29;
    QTest::newRow("past the ceiling") << ceiling + 2 << ceiling << 29;
}

// Every click goes through the window; the flag and the hidden picture are checked
// after each, so that neither shows early nor goes again.
void tst_frmAbout::logoClicks()
{
    QFETCH(int, clicks);
    QFETCH(int, count);
    QFETCH(int, firstShownAt);

    frmAbout *about = open();
    QVERIFY(about);
    QLabel *hidden = hiddenPicture(about);
    QVERIFY(hidden);
    auto *logo = control<QWidget>(about, "Image1");
    const QMap<QString, QRect> places = controlPlaces(about);

    int revealedAt = 0;
    int shownAt = 0;
    // Records the first click at which the flag and the picture appear. Once revealed, any click
    // at which either is false fails the test.
    for (int k = 1; k <= clicks; ++k) {
        QTest::mouseClick(logo, Qt::LeftButton);
        const bool revealed = about->isLogoRevealed();
        const bool shown = hidden->isVisibleTo(about);
        if (revealed && revealedAt == 0)
            revealedAt = k;
        if (shown && shownAt == 0)
            shownAt = k;
        if (revealedAt != 0 && (!revealed || !shown))
            QFAIL(qPrintable(QStringLiteral("hidden again at click %1").arg(k)));
    }
    QCOMPARE(about->logoClickCount(), qint16(count));
    QCOMPARE(revealedAt, firstShownAt);
    QCOMPARE(shownAt, firstShownAt);
    QCOMPARE(about->isLogoRevealed(), firstShownAt != 0);
    // isVisible needs the about window itself shown, unlike isVisibleTo.
    QCOMPARE(hidden->isVisible(), firstShownAt != 0);
    QCOMPARE(controlPlaces(about), places);
}

void tst_frmAbout::quickDoubleClickCountsTwice()
{
    frmAbout *about = open();
    QVERIFY(about);
    // The double click is sent as press, release, press, double-click and release. Both clicks
    // count, taking the count from 1 to 3.
    QTest::mouseDClick(control<QWidget>(about, "Image1"), Qt::LeftButton);
    QCOMPARE(about->logoClickCount(), qint16(3));
}

void tst_frmAbout::lettingGoOffTheLogoIsNoClick()
{
    frmAbout *about = open();
    QVERIFY(about);
    auto *logo = control<QWidget>(about, "Image1");
    // The release at x 150 lies past the logo's 100-pixel width, so it is no click. A right click
    // counts nothing either. (99, 99) is the logo's last pixel and does count.
    QTest::mousePress(logo, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseRelease(logo, Qt::LeftButton, {}, QPoint(150, 50));
    QCOMPARE(about->logoClickCount(), qint16(1));
    QTest::mouseClick(logo, Qt::RightButton);
    QCOMPARE(about->logoClickCount(), qint16(1));
    QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(99, 99));
    QCOMPARE(about->logoClickCount(), qint16(2));
}

// Bill, freed, covers the logo exactly, and clicks on him still count.
void tst_frmAbout::freedBillShowsAtTheLogo()
{
    frmAbout *about = open();
    QVERIFY(about);
    const QImage logo = resourceImage(picture("logo").resource);
    const QImage freed = resourceImage(picture("billFreed").resource);
    // The two pictures must differ, or the comparisons below could not tell them apart.
    QVERIFY(logo != freed);

    clickLogo(about, 28);
    QCOMPARE(shownAtLogo(about), logo);
    clickLogo(about, 1);
    QCOMPARE(shownAtLogo(about), freed);
    // (218, 130) is Image1's centre, 168 + 50 by 80 + 50. It still resolves to Image1 while
    // billFreed shows, so the click counts: 29 clicks plus the opening 1 make 30, and this one
    // makes 31.
    QCOMPARE(about->childAt(218, 130), control<QWidget>(about, "Image1"));
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(218, 130));
    QCOMPARE(about->logoClickCount(), qint16(31));
    QCOMPARE(shownAtLogo(about), freed);
}

void tst_frmAbout::mainWindowTakesNoInputWhileOpen()
{
    const GameState before = m_main->gameState();
    auto *entry = control<QLineEdit>(m_main, "txtTry");
    entry->setText(QStringLiteral("Q"));
    frmAbout *about = open();
    QVERIFY(about);

    QTest::mouseClick(control<QWidget>(m_main, "cmdGuess"), Qt::LeftButton);
    QTest::mouseClick(control<QWidget>(m_main, "cmdGameOver"), Qt::LeftButton);
    QTest::keyClicks(entry, QStringLiteral("xyz"));
    QTest::keyClick(m_main, Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(m_main, Qt::Key_H, Qt::AltModifier);
    // Alt+F and Alt+H must open no menu, and neither may a click on the last menu-bar title.
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    const QRect helpTitle = m_main->menuBar()->actionGeometry(m_main->menuBar()->actions().last());
    QTest::mouseClick(m_main->menuBar(), Qt::LeftButton, {}, helpTitle.center());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // The main window's close box is input too, and would end the run.
    m_main->windowHandle()->close();
    QVERIFY(m_main->isVisible());

    QCOMPARE(m_main->gameState(), before);
    QCOMPARE(entry->text(), QStringLiteral("Q"));
    QVERIFY(!isLoaded<frmHowTo>());
    QCOMPARE(openedAbout(), about);
    // The entry is cleared because the main window is shared with later tests.
    entry->clear();
}

// The about window touches nothing of the game, which goes on where it was.
void tst_frmAbout::gameGoesOnAfterClosing()
{
    // 30 clicks reveal the picture, then Space on the focused O K closes the window. The game
    // state must be untouched. A guess of Q afterwards must change the state and clear the entry,
    // showing that the main window takes input again.
    const GameState before = m_main->gameState();
    frmAbout *about = open();
    QVERIFY(about);
    clickLogo(about, 30);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    deleteUnloadedWindows();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    QCOMPARE(m_main->gameState(), before);

    auto *entry = control<QLineEdit>(m_main, "txtTry");
    entry->setFocus();
    QTest::keyClicks(entry, QStringLiteral("Q"));
    QTest::mouseClick(control<QWidget>(m_main, "cmdGuess"), Qt::LeftButton);
    QVERIFY(m_main->gameState() != before);
    QCOMPARE(entry->text(), QString());
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
