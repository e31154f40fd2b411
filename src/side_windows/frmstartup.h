#pragma once

#include "platformwindow.h"

#include <QPixmap>
#include <QWidget>

class WindowTimer;

// The title picture the program opens on. It counts the ticks of its timer, opens
// the main window on the 50th and goes on the 59th. It takes no input at all, so
// the player can neither hurry nor skip it.
class frmStartup : public QWidget, public PlatformWindow
{
    Q_OBJECT

public:
    frmStartup();

protected:
    void load() override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void countTick();

private:
    QPixmap m_picture;
    WindowTimer *Timer1;
    qint16 tickCount = 0;
    bool m_countingTick = false;
    bool m_preparedAhead = false;
};
