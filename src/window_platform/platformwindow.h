#pragma once

class QWidget;
class WindowRegistry;

// Mixed into a window class (after its Qt base) to give it the two events of a
// window's life that Qt has no single place for:
//
//     class frmAbout : public QWidget, public PlatformWindow { Q_OBJECT ... };
//
// The constructor only builds the controls. load() is the window's Load step:
// the registry calls it right after construction, once the window is already
// registered, so code that load() calls may reach the window through form<T>()
// and gets this very instance instead of loading a second one.
//
// goingAway() runs exactly once when the window goes, whichever way: unload()
// from its own OK button, the close box or the keyboard's close command. It
// cannot cancel. It does not run at endProgram() or when the application is
// torn down.
class PlatformWindow
{
public:
    virtual ~PlatformWindow() = default;

protected:
    virtual void load() { }
    virtual void goingAway() { }

private:
    friend class WindowRegistry;
    friend void unload(QWidget *window);
};
