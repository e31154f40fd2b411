/*
 * Tests the window registry. form<T>() builds, registers and loads the single instance of a window
 * type on first reach without showing it, and showModeless<T>() loads it and then shows it.
 * unload, or any way of closing, runs goingAway once and marks the window unloaded;
 * deleteUnloadedWindows then frees the unloaded widgets. TestWindow and CountdownWindow count
 * construction, Load and goingAway calls in static fields. init resets these only after clearing
 * the previous test's windows, so each test starts with nothing loaded.
 */
#include "platformwindow.h"
#include "unloading.h"
#include "windowregistry.h"
#include "windowtimer.h"

#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

// A window with the steps a real one has: a Load step, a going-away step, a
// timer and an OK button that unloads the window.
class TestWindow : public QWidget, public PlatformWindow
{
    Q_OBJECT

public:
    // serial numbers each instance from the shared construction count, so a test can tell a fresh
    // instance from an earlier one.
    TestWindow()
        : serial(++constructed)
        , timer(new WindowTimer(this))
        , okButton(new QPushButton(this))
    {
        okButton->setText(QStringLiteral("O K"));
        // The button unloads the window through the same unload call the tests use, covering a
        // window that closes itself from its own control.
        connect(okButton, &QPushButton::clicked, this, [this] { unload(this); });
    }

    static inline int constructed = 0;
    static inline int loads = 0;
    static inline int goneAway = 0;
    // These defaults are the opposite of what the tests expect, so a Load step that never ran
    // fails the checks instead of passing by default.
    static inline bool visibleDuringLoad = true;
    static inline bool reachableDuringLoad = false;

    const int serial;
    int loadsOfThisInstance = 0;
    WindowTimer *const timer;
    QPushButton *const okButton;

protected:
    void load() override
    {
        ++loads;
        ++loadsOfThisInstance;
        // Records whether the window is already shown, and whether form<TestWindow>() already
        // returns this instance, while Load runs; the tests expect not shown and reachable.
        visibleDuringLoad = isVisible();
        reachableDuringLoad = form<TestWindow>() == this;
        // A running timer lets the tests check that unloading stops it.
        timer->setInterval(1);
        timer->start();
    }
    void goingAway() override { ++goneAway; }
};

// A window whose timer unloads it on its third tick, as a splash does.
class CountdownWindow : public QWidget, public PlatformWindow
{
    Q_OBJECT

public:
    static constexpr int lastTick = 3;
    static inline int goneAway = 0;
    static inline int ticks = 0;

protected:
    void load() override
    {
        auto *timer = new WindowTimer(this);
        // ticks is static and counts across instances. The handler unloads its own window from
        // inside the tick on the third one.
        connect(timer, &WindowTimer::tick, this, [this] {
            ++ticks;
            if (ticks == lastTick)
                unload(this);
        });
        timer->setInterval(1);
        timer->start();
    }
    void goingAway() override { ++goneAway; }
};

// A window with no steps of its own, built on QMainWindow.
class PlainWindow : public QMainWindow
{
    Q_OBJECT
};

class tst_WindowRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void reachingLoadsOnceWithoutShowing();
    void unloadDestroysWindowWithItsTimer();
    void reachingAgainLoadsAfresh();
    void goingAwayRunsOnceWhicheverWayItCloses_data();
    void goingAwayRunsOnceWhicheverWayItCloses();
    void disabledWindowIgnoresItsCloseBox();
    void windowDeletedElsewhereIsNotLoaded();
    void windowWithoutStepsLoadsAndUnloads();
    void showModelessLoadsBeforeShowing();
    void windowUnloadsItselfFromItsTick();
};

void tst_WindowRegistry::init()
{
    // Unloading runs goingAway for any window the previous test left loaded, so the counters are
    // reset only afterwards. deleteUnloadedWindows then frees those windows.
    unload<TestWindow>();
    unload<CountdownWindow>();
    unload<PlainWindow>();
    deleteUnloadedWindows();
    TestWindow::constructed = 0;
    TestWindow::loads = 0;
    TestWindow::goneAway = 0;
    TestWindow::visibleDuringLoad = true;
    TestWindow::reachableDuringLoad = false;
    CountdownWindow::goneAway = 0;
    CountdownWindow::ticks = 0;
}

void tst_WindowRegistry::reachingLoadsOnceWithoutShowing()
{
    QVERIFY(!isLoaded<TestWindow>());

    TestWindow *first = form<TestWindow>();
    TestWindow *second = form<TestWindow>();

    QCOMPARE(second, first);
    QVERIFY(isLoaded<TestWindow>());
    QCOMPARE(TestWindow::constructed, 1);
    QCOMPARE(TestWindow::loads, 1);
    // Load ran before the window became visible, and at a time when form already returned it.
    QVERIFY(!TestWindow::visibleDuringLoad);
    QVERIFY(TestWindow::reachableDuringLoad);
    QVERIFY(!first->isVisible());
    QVERIFY(first->timer->isActive());
}

void tst_WindowRegistry::unloadDestroysWindowWithItsTimer()
{
    QPointer<TestWindow> window = form<TestWindow>();
    QPointer<WindowTimer> timer = window->timer;
    QPointer<QPushButton> button = window->okButton;

    unload<TestWindow>();

    QVERIFY(!isLoaded<TestWindow>());
    QCOMPARE(TestWindow::goneAway, 1);
    // Unloading stops the timer at once. deleteUnloadedWindows then frees the window together with
    // the timer and button it parents.
    QVERIFY(!timer->isActive());
    deleteUnloadedWindows();
    QVERIFY(window.isNull());
    QVERIFY(timer.isNull());
    QVERIFY(button.isNull());
}

void tst_WindowRegistry::reachingAgainLoadsAfresh()
{
    QPointer<TestWindow> first = form<TestWindow>();
    const int firstSerial = first->serial;

    unload<TestWindow>();
    // After unload, form builds and loads a new instance. The old one, not yet deleted, is no
    // longer returned, and deleting it later leaves the new one in place.
    TestWindow *second = form<TestWindow>();

    QVERIFY(second->serial != firstSerial);
    QCOMPARE(second->loadsOfThisInstance, 1);
    QCOMPARE(TestWindow::loads, 2);
    QVERIFY(second->timer->isActive());
    QCOMPARE(form<TestWindow>(), second);
    deleteUnloadedWindows();
    QVERIFY(first.isNull());
    QCOMPARE(form<TestWindow>(), second);
}

enum class Way { Unload, CloseBox, WindowSystemClose, OkButton };

void tst_WindowRegistry::goingAwayRunsOnceWhicheverWayItCloses_data()
{
    QTest::addColumn<QList<Way>>("ways");

    QTest::newRow("unload") << QList {Way::Unload};
    QTest::newRow("close box") << QList {Way::CloseBox};
    QTest::newRow("keyboard close command") << QList {Way::WindowSystemClose};
    QTest::newRow("own OK button") << QList {Way::OkButton};
    // The repeated rows check that a second unload or close of an already unloaded window does not
    // run goingAway again.
    QTest::newRow("unload twice") << QList {Way::Unload, Way::Unload};
    QTest::newRow("close, then unload") << QList {Way::CloseBox, Way::Unload};
    QTest::newRow("unload, then close") << QList {Way::Unload, Way::CloseBox};
}

void tst_WindowRegistry::goingAwayRunsOnceWhicheverWayItCloses()
{
    QFETCH(QList<Way>, ways);
    QPointer<TestWindow> window = showModeless<TestWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    for (Way way : ways) {
        // Skips the remaining steps once an earlier step has destroyed the window.
        if (window.isNull())
            break;
        switch (way) {
        case Way::Unload:
            unload(window);
            break;
        case Way::CloseBox:
            window->close();
            break;
        case Way::WindowSystemClose:
            // Closes through the QWindow, the way a window-system close request arrives, instead
            // of through QWidget::close.
            window->windowHandle()->close();
            break;
        case Way::OkButton:
            QTest::mouseClick(window->okButton, Qt::LeftButton);
            break;
        }
    }

    QCOMPARE(TestWindow::goneAway, 1);
    QVERIFY(!isLoaded<TestWindow>());
    deleteUnloadedWindows();
    QVERIFY(window.isNull());
    // Deleting the unloaded window does not run goingAway a second time.
    QCOMPARE(TestWindow::goneAway, 1);
}

void tst_WindowRegistry::disabledWindowIgnoresItsCloseBox()
{
    QPointer<TestWindow> window = showModeless<TestWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->setEnabled(false);

    // A disabled window refuses both QWidget::close, which returns false, and a window-system
    // close. It stays loaded and visible, and goingAway does not run.
    QVERIFY(!window->close());
    window->windowHandle()->close();

    QVERIFY(isLoaded<TestWindow>());
    QVERIFY(window->isVisible());
    QCOMPARE(TestWindow::goneAway, 0);

    window->setEnabled(true);
    QVERIFY(window->close());
    QVERIFY(!isLoaded<TestWindow>());
    QCOMPARE(TestWindow::goneAway, 1);
}

void tst_WindowRegistry::windowDeletedElsewhereIsNotLoaded()
{
    // Deleting the widget directly, without unload, leaves the type unloaded but skips goingAway.
    // The next form call builds and loads a second instance.
    delete form<TestWindow>();

    QVERIFY(!isLoaded<TestWindow>());
    QCOMPARE(TestWindow::goneAway, 0);
    QCOMPARE(form<TestWindow>()->loadsOfThisInstance, 1);
    QCOMPARE(TestWindow::constructed, 2);
}

void tst_WindowRegistry::windowWithoutStepsLoadsAndUnloads()
{
    // A plain QMainWindow with no Load or goingAway steps is still registered by form and unloaded
    // by its own close.
    QPointer<PlainWindow> window = form<PlainWindow>();
    QCOMPARE(form<PlainWindow>(), window.data());
    QVERIFY(!window->isVisible());

    window->close();

    QVERIFY(!isLoaded<PlainWindow>());
    deleteUnloadedWindows();
    QVERIFY(window.isNull());
}

void tst_WindowRegistry::showModelessLoadsBeforeShowing()
{
    TestWindow *window = showModeless<TestWindow>();

    QVERIFY(window->isVisible());
    QVERIFY(!TestWindow::visibleDuringLoad);
    // A second showModeless returns the same window without loading it again.
    QCOMPARE(showModeless<TestWindow>(), window);
    QCOMPARE(TestWindow::loads, 1);
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void tst_WindowRegistry::windowUnloadsItselfFromItsTick()
{
    QPointer<CountdownWindow> window = showModeless<CountdownWindow>();

    // Waits up to ten seconds for the window to be destroyed after its third tick, with no call to
    // deleteUnloadedWindows.
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 10000);

    QVERIFY(!isLoaded<CountdownWindow>());
    QCOMPARE(CountdownWindow::goneAway, 1);
    // The pause gives any tick still queued after the unload time to arrive, so the count shows
    // that none came after the third.
    QTest::qWait(100);
    QCOMPARE(CountdownWindow::ticks, CountdownWindow::lastTick);
}

QTEST_MAIN(tst_WindowRegistry)
#include "tst_windowregistry.moc"
