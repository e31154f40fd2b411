#pragma once

#include <QTimer>

#include <functional>

class QWidget;

// A modal window runs its own event loop, so the test step that opens one does
// not return until the window closes. Arm a ModalCloser before that step: from
// inside the window's loop it hands the window to `look`, so that the test can
// note what it shows while it is up, and then closes it: a message box through
// its OK button, another dialog by rejecting it, any other window by closing it.
// It closes one modal window, then stops watching.
class ModalCloser
{
public:
    explicit ModalCloser(std::function<void(QWidget *modal)> look = {});
    Q_DISABLE_COPY_MOVE(ModalCloser)

    bool closedOne() const { return m_closedOne; }

private:
    void closeActiveModal();

    std::function<void(QWidget *)> m_look;
    QTimer m_poll;
    bool m_closedOne = false;
};
