#pragma once

#include "frmmaingame.h"
#include "platformwindow.h"
#include "windowregistry.h"

#include <QPushButton>
#include <QWidget>

// A Help window: opened over the main window, which takes no input until it goes;
// its OK button or any other way of closing it hands the main window back.
class SideWindow : public QWidget, public PlatformWindow
{
    Q_OBJECT

public:
    QPushButton *okButton() const { return m_okButton; }

protected:
    // A tool window (no taskbar button, no minimise or maximise) with the given
    // client area, centred on the screen.
    SideWindow(const QString &caption, QSize clientSize, bool resizable);

    // The button that closes the window, first to take the focus.
    void setOkButton(QPushButton *button);

    // Enables the main window and gives it the focus, however the window closes.
    void goingAway() override;

private:
    QPushButton *m_okButton = nullptr;
};

// Shows the window modeless with no owner, disables the main window and gives the
// new window the focus, on its OK button. A Help entry chosen as the main window
// goes (a click already on its way when the window closed) opens nothing: the
// window would stand alone, and the run would not end.
template<class T>
void openSideWindow()
{
    frmMainGame *mainWindow = loadedForm<frmMainGame>();
    if (!mainWindow || !mainWindow->isVisible())
        return;
    T *window = showModeless<T>();
    mainWindow->setEnabled(false);
    window->activateWindow();
    window->okButton()->setFocus();
}
