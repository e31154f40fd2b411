#include "fontsubstitutes.h"
#include "frmmaingame.h"
#include "frmstartup.h"
#include "pictures.h"
#include "unloading.h"
#include "windowregistry.h"
#include "windowtimer.h"

#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr int mainWindowTick = 50;
constexpr int lastTick = 59;

// Runs a step whenever the main window is shown, and counts how often that is.
class MainWindowShows : public QObject
{
public:
    explicit MainWindowShows(std::function<void()> step = {})
        : m_step(std::move(step))
    {
        qApp->installEventFilter(this);
    }

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<frmMainGame *>(watched)) {
            ++m_count;
            if (m_step)
                m_step();
        }
        return false;
    }

private:
    std::function<void()> m_step;
    int m_count = 0;
};

WindowTimer *timerOf(frmStartup *splash)
{
    return splash->findChild<WindowTimer *>(QStringLiteral("Timer1"));
}

// A player's click or key press, made on the splash.
using Input = std::function<void(QWidget *)>;

} // namespace

Q_DECLARE_METATYPE(Input)

class tst_frmStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void isAFramelessSplashThatTakesNoFocus();
    void standsCentredOnTheScreen();
    void showsThePictureCutToItsClientArea();
    void timerAsksForOneMillisecondAndRunsFromTheStart();
    void handsOverOnTheFiftiethTickAndGoesOnTheFiftyNinth();
    void realTimerHandsOverAfterFiftyNineTicks();
    void ticksDuringTheMainWindowsLoadAreNotCounted();
    void inputChangesNothing_data();
    void inputChangesNothing();
    void refusesToBeClosed();
    void closingTheMainWindowDuringTheHandOverEndsTheRun();

private:
    // Delivers one tick the way its timer does: through the timer's signal.
    void tick();

    QPointer<frmStartup> m_splash;
    QPointer<WindowTimer> m_timer;
    std::unique_ptr<QSignalSpy> m_ticks;
    int m_delivered = 0;

    void openSplash();
};

void tst_frmStartup::initTestCase()
{
    installFontSubstitutes();
}

void tst_frmStartup::cleanup()
{
    m_ticks.reset();
    unloadAndDelete<frmStartup>();
    unloadAndDelete<frmMainGame>();
    m_delivered = 0;
}

// As the program opens it. The test goes back to the event loop only where it
// means to, so every tick is one the test delivered: the spy says so.
void tst_frmStartup::openSplash()
{
    m_splash = showModeless<frmStartup>();
    m_timer = timerOf(m_splash);
    QVERIFY(m_timer);
    m_ticks = std::make_unique<QSignalSpy>(m_timer.data(), &WindowTimer::tick);
}

void tst_frmStartup::tick()
{
    emit m_timer->tick();
    ++m_delivered;
    QCOMPARE(m_ticks->count(), m_delivered);
}

void tst_frmStartup::isAFramelessSplashThatTakesNoFocus()
{
    openSplash();
    QCOMPARE(m_splash->windowType(), Qt::SplashScreen);
    QVERIFY(m_splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(m_splash->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(!m_splash->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(m_splash->windowTitle(), QStringLiteral("Form1"));
    QVERIFY(m_splash->isVisible());
    QCOMPARE(m_splash->size(), QSize(399, 248));
    QCOMPARE(m_splash->minimumSize(), m_splash->maximumSize());
    // Nothing but the timer: no control to click or type into.
    QVERIFY(m_splash->findChildren<QWidget *>().isEmpty());
}

void tst_frmStartup::standsCentredOnTheScreen()
{
    openSplash();
    const QRect area = m_splash->screen()->availableGeometry();
    const QRect place = m_splash->geometry();
    QVERIFY(area.contains(place));
    QVERIFY2(qAbs((place.left() - area.left()) - (area.right() - place.right())) <= 1,
             qPrintable(QStringLiteral("%1 columns left, %2 right")
                            .arg(place.left() - area.left())
                            .arg(area.right() - place.right())));
    QVERIFY(qAbs((place.top() - area.top()) - (area.bottom() - place.bottom())) <= 1);
}

// Every pixel of the window is the picture's own, from its top-left pixel on: a
// shifted, scaled or centred picture, or a background showing anywhere, differs.
void tst_frmStartup::showsThePictureCutToItsClientArea()
{
    const QImage stored(QString::fromLatin1(picture("splash").resource));
    QCOMPARE(stored.size(), QSize(400, 250));
    const QImage expected = stored.copy(0, 0, 399, 248).convertToFormat(QImage::Format_RGB32);
    // Only a picture with detail can tell a shift apart.
    QVERIFY(expected != stored.copy(1, 1, 399, 248).convertToFormat(QImage::Format_RGB32));

    openSplash();
    QPalette garish = m_splash->palette();
    garish.setColor(QPalette::Window, Qt::magenta);
    m_splash->setPalette(garish);
    const QImage shown = m_splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(399, 248));
    QCOMPARE(shown.pixel(0, 0), expected.pixel(0, 0));
    QVERIFY(shown == expected);
}

void tst_frmStartup::timerAsksForOneMillisecondAndRunsFromTheStart()
{
    openSplash();
    QCOMPARE(m_timer->interval(), 1);
    QVERIFY(m_timer->isActive());
    QCOMPARE(m_timer->effectiveInterval(), WindowTimer::platformTick);
}

void tst_frmStartup::handsOverOnTheFiftiethTickAndGoesOnTheFiftyNinth()
{
    MainWindowShows shows;
    openSplash();
    for (int k = 1; k <= lastTick; ++k) {
        tick();
        const QByteArray at = "after tick " + QByteArray::number(k);
        const bool mainOpen = k >= mainWindowTick;
        QVERIFY2(isLoaded<frmMainGame>() == mainOpen, at);
        QVERIFY2(!mainOpen || form<frmMainGame>()->isVisible(), at);
        QVERIFY2(shows.count() == (mainOpen ? 1 : 0), at);
        const bool splashOpen = k < lastTick;
        QVERIFY2(isLoaded<frmStartup>() == splashOpen, at);
        QVERIFY2(m_splash && m_splash->isVisible() == splashOpen, at);
        QVERIFY2(m_timer->isActive() == splashOpen, at);
    }
    // The main window came up on Normal with its first game.
    QCOMPARE(form<frmMainGame>()->gameState().missLimit, qint16(7));
    QVERIFY(!form<frmMainGame>()->gameState().currentWord.isEmpty());

    // The window goes with its timer: nothing is left to tick again.
    deleteUnloadedWindows();
    QVERIFY(!m_splash);
    QVERIFY(!m_timer);
    QVERIFY(isLoaded<frmMainGame>());
    QCOMPARE(shows.count(), 1);
}

// The platform's own timer, with nothing delivered by hand.
void tst_frmStartup::realTimerHandsOverAfterFiftyNineTicks()
{
    MainWindowShows shows;
    openSplash();
    QTRY_VERIFY_WITH_TIMEOUT(!isLoaded<frmStartup>(), 30000);
    QCOMPARE(m_ticks->count(), lastTick);
    QVERIFY(isLoaded<frmMainGame>());
    QVERIFY(form<frmMainGame>()->isVisible());
    QCOMPARE(shows.count(), 1);
    QTRY_VERIFY(!m_timer);
}

// Whatever runs an event loop while the main window loads (its error box does)
// lets the platform's timer fire; the splash must not count those ticks inside the
// 50th, and so must neither open the main window twice nor go early.
void tst_frmStartup::ticksDuringTheMainWindowsLoadAreNotCounted()
{
    int nestedTicks = 0;
    MainWindowShows shows([this, &nestedTicks] {
        QEventLoop loop;
        const auto counter = connect(m_timer, &WindowTimer::tick, &loop, [&] {
            if (++nestedTicks == 3)
                loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        disconnect(counter);
    });
    openSplash();
    for (int k = 1; k <= mainWindowTick; ++k)
        emit m_timer->tick();
    QCOMPARE(nestedTicks, 3);
    QCOMPARE(shows.count(), 1);

    for (int k = mainWindowTick + 1; k < lastTick; ++k) {
        emit m_timer->tick();
        QVERIFY2(isLoaded<frmStartup>(), qPrintable(QStringLiteral("gone at tick %1").arg(k)));
    }
    emit m_timer->tick();
    QVERIFY(!isLoaded<frmStartup>());
    QCOMPARE(shows.count(), 1);
}

void tst_frmStartup::inputChangesNothing_data()
{
    QTest::addColumn<Input>("input");

    QTest::newRow("left click") << Input(
        [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(200, 120)); });
    QTest::newRow("right click") << Input(
        [](QWidget *w) { QTest::mouseClick(w, Qt::RightButton, {}, QPoint(10, 10)); });
    QTest::newRow("double click") << Input(
        [](QWidget *w) { QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(300, 200)); });
    QTest::newRow("Escape") << Input([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    QTest::newRow("Return") << Input([](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); });
    QTest::newRow("space") << Input([](QWidget *w) { QTest::keyClick(w, Qt::Key_Space); });
    QTest::newRow("a letter") << Input(
        [](QWidget *w) { QTest::keyClicks(w, QStringLiteral("x")); });
}

void tst_frmStartup::inputChangesNothing()
{
    QFETCH(Input, input);
    openSplash();
    for (int k = 1; k <= 10; ++k)
        tick();
    input(m_splash);
    QVERIFY(isLoaded<frmStartup>());
    QVERIFY(m_splash->isVisible());
    QVERIFY(!isLoaded<frmMainGame>());
    // The count went on undisturbed: neither hurried nor skipped.
    while (m_delivered < mainWindowTick - 1)
        tick();
    QVERIFY(!isLoaded<frmMainGame>());
    tick();
    QVERIFY(isLoaded<frmMainGame>());
}

// A desktop's close request, which the program would not survive: only the splash
// opens the main window.
void tst_frmStartup::refusesToBeClosed()
{
    openSplash();
    for (int k = 1; k <= 10; ++k)
        tick();
    QVERIFY(!m_splash->close());
    QVERIFY(isLoaded<frmStartup>());
    QVERIFY(m_splash->isVisible());
    while (m_delivered < mainWindowTick)
        tick();
    QVERIFY(isLoaded<frmMainGame>());
}

// Last of all, as it ends the event loop of the run.
void tst_frmStartup::closingTheMainWindowDuringTheHandOverEndsTheRun()
{
    openSplash();
    while (m_delivered < mainWindowTick)
        tick();
    QVERIFY(m_splash->isVisible());
    QTimer::singleShot(0, form<frmMainGame>(), &QWidget::close);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

QTEST_MAIN(tst_frmStartup)
#include "tst_frmstartup.moc"
