#include "windowtimer.h"

#include <QTimerEvent>

#include <algorithm>

using namespace std::chrono;

WindowTimer::WindowTimer(QObject *window)
    : QObject(window)
{
}

nanoseconds WindowTimer::effectiveInterval(int milliseconds)
{
    if (milliseconds <= 0)
        return nanoseconds::zero();
    const nanoseconds asked = std::chrono::milliseconds(milliseconds);
    return (asked + platformTick - nanoseconds(1)) / platformTick * platformTick;
}

void WindowTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    if (isActive())
        start();
}

// Qt's timers count whole milliseconds, and a tick of 15.625 ms is not one.
// Each tick is therefore armed against a fixed schedule of deadlines that are
// exact multiples of the effective interval, rounded up to the next whole
// millisecond: single ticks may come up to a millisecond late, but they never
// drift, and on average the timer ticks at its effective interval.
void WindowTimer::start()
{
    if (effectiveInterval() == nanoseconds::zero()) {
        stop();
        return;
    }
    m_clock.start();
    m_nextTick = effectiveInterval();
    armNext();
}

void WindowTimer::stop()
{
    m_timer.stop();
}

void WindowTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // A handler that overran the schedule gets one late tick, as it would from
    // a desktop timer; the ticks it missed are dropped, not delivered in a burst.
    const nanoseconds period = effectiveInterval();
    const nanoseconds now(m_clock.nsecsElapsed());
    m_nextTick += period;
    if (m_nextTick <= now)
        m_nextTick += ((now - m_nextTick) / period + 1) * period;
    // Armed before the tick goes out, so that the handler may stop the timer,
    // change its interval or unload its window.
    armNext();
    emit tick();
}

void WindowTimer::armNext()
{
    const nanoseconds wait = m_nextTick - nanoseconds(m_clock.nsecsElapsed());
    const auto waitMs = std::max<qint64>(ceil<std::chrono::milliseconds>(wait).count(), 0);
    m_timer.start(int(waitMs), Qt::PreciseTimer, this);
}
