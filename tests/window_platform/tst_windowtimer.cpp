/*
 * Tests WindowTimer. interval() keeps the milliseconds as they were set, while effectiveInterval
 * rounds them up to a whole number of 15.625 ms platform ticks. A zero or negative interval
 * disables the timer. The remaining tests run real 1 ms timers and check the timer's state and
 * tick count after start, stop, a disabling setInterval, and a stop from inside the tick handler.
 */
#include "windowtimer.h"

#include <QSignalSpy>
#include <QTest>

class tst_WindowTimer : public QObject
{
    Q_OBJECT

private slots:
    void effectiveIntervalRoundsUpToPlatformTick_data();
    void effectiveIntervalRoundsUpToPlatformTick();
    void ticksOnceStarted();
    void disabledIntervalNeverTicks_data();
    void disabledIntervalNeverTicks();
    void stopEndsTicking();
    void handlerMayStopItsTimer();
};

void tst_WindowTimer::effectiveIntervalRoundsUpToPlatformTick_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<qint64>("effectiveNs");

    // Worked example: one tick is 15,625,000 ns, or 1/64 s. So 1 ms and 15 ms round up to one
    // tick, 16 ms to two ticks (31.25 ms), and 1001 ms to 65 ticks (1015.625 ms).
    QTest::newRow("1 ms") << 1 << qint64(15'625'000);
    QTest::newRow("15 ms") << 15 << qint64(15'625'000);
    QTest::newRow("16 ms") << 16 << qint64(31'250'000);
    QTest::newRow("31 ms") << 31 << qint64(31'250'000);
    QTest::newRow("32 ms") << 32 << qint64(46'875'000);
    QTest::newRow("125 ms, eight ticks") << 125 << qint64(125'000'000);
    QTest::newRow("1000 ms, 64 ticks") << 1000 << qint64(1'000'000'000);
    QTest::newRow("1001 ms") << 1001 << qint64(1'015'625'000);
    QTest::newRow("0 ms disables") << 0 << qint64(0);
    QTest::newRow("negative disables") << -5 << qint64(0);
}

void tst_WindowTimer::effectiveIntervalRoundsUpToPlatformTick()
{
    QFETCH(int, milliseconds);
    QFETCH(qint64, effectiveNs);

    // Checks both the static and the per-instance conversion, and that interval() still returns
    // the milliseconds as set rather than the rounded value.
    QCOMPARE(WindowTimer::effectiveInterval(milliseconds).count(), effectiveNs);

    WindowTimer timer(nullptr);
    timer.setInterval(milliseconds);
    QCOMPARE(timer.interval(), milliseconds);
    QCOMPARE(timer.effectiveInterval().count(), effectiveNs);
}

void tst_WindowTimer::ticksOnceStarted()
{
    WindowTimer timer(nullptr);
    QSignalSpy ticks(&timer, &WindowTimer::tick);
    timer.setInterval(1);

    timer.start();

    QVERIFY(timer.isActive());
    // At least three ticks, with the timer still active, show that it repeats rather than firing
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 10000);
    QVERIFY(timer.isActive());
}

void tst_WindowTimer::disabledIntervalNeverTicks_data()
{
    QTest::addColumn<bool>("startFirst");
    QTest::addColumn<int>("milliseconds");

    QTest::newRow("started with 0 ms") << false << 0;
    QTest::newRow("started with a negative interval") << false << -1;
    // Setting 0 ms on a running timer stops it, the same as starting it with a disabled interval.
    QTest::newRow("set to 0 ms while running") << true << 0;
}

void tst_WindowTimer::disabledIntervalNeverTicks()
{
    QFETCH(bool, startFirst);
    QFETCH(int, milliseconds);
    WindowTimer timer(nullptr);
    QSignalSpy ticks(&timer, &WindowTimer::tick);

    if (startFirst) {
        timer.setInterval(1);
        timer.start();
        timer.setInterval(milliseconds);
    } else {
        timer.setInterval(milliseconds);
        timer.start();
    }

    QVERIFY(!timer.isActive());
    // 100 ms spans several of the shortest effective intervals, so any tick that was still going
    // to come would show up.
    QTest::qWait(100);
    QCOMPARE(ticks.count(), 0);
}

void tst_WindowTimer::stopEndsTicking()
{
    WindowTimer timer(nullptr);
    QSignalSpy ticks(&timer, &WindowTimer::tick);
    timer.setInterval(1);
    timer.start();
    QVERIFY(ticks.wait(10000));

    timer.stop();
    // The count is taken after stop, since ticks that arrived before it are allowed.
    const qsizetype ticksWhenStopped = ticks.count();

    QVERIFY(!timer.isActive());
    QTest::qWait(100);
    QCOMPARE(ticks.count(), ticksWhenStopped);
}

void tst_WindowTimer::handlerMayStopItsTimer()
{
    WindowTimer timer(nullptr);
    int handled = 0;
    connect(&timer, &WindowTimer::tick, &timer, [&] {
        ++handled;
        // The handler stops its own timer while its tick is being delivered; handled staying at 1
        // shows that no later tick follows.
        timer.stop();
    });
    timer.setInterval(1);
    timer.start();

    QTRY_COMPARE_WITH_TIMEOUT(handled, 1, 10000);
    QTest::qWait(100);

    QCOMPARE(handled, 1);
    QVERIFY(!timer.isActive());
}

QTEST_MAIN(tst_WindowTimer)
#include "tst_windowtimer.moc"
