#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

#include <chrono>

// A window's timer. Its interval is asked for in milliseconds, but it ticks no
// faster than the platform's timers do: every interval is rounded up to a whole
// number of platform ticks, so a 1 ms timer ticks every 15.625 ms.
//
// Owned by its window (pass the window as parent), so unloading the window
// stops it and deleting the window deletes it. An interval of 0 or less
// disables ticking.
class WindowTimer : public QObject
{
    Q_OBJECT

public:
    // Desktop timers tick at most 64 times a second.
    static constexpr std::chrono::nanoseconds platformTick =
        std::chrono::nanoseconds(std::chrono::seconds(1)) / 64;

    explicit WindowTimer(QObject *window);

    // The requested interval rounded up to whole platform ticks; zero for an
    // interval that disables the timer.
    static std::chrono::nanoseconds effectiveInterval(int milliseconds);

    int interval() const { return m_interval; }
    // Restarts the schedule when the timer is running.
    void setInterval(int milliseconds);
    std::chrono::nanoseconds effectiveInterval() const { return effectiveInterval(m_interval); }
    bool isActive() const { return m_timer.isActive(); }

public slots:
    void start();
    void stop();

signals:
    void tick();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void armNext();

    int m_interval = 0;
    QBasicTimer m_timer;
    QElapsedTimer m_clock;
    std::chrono::nanoseconds m_nextTick {};
};
