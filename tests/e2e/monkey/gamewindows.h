#pragma once

#include <X11/Xlib.h>

#include <string>
#include <sys/types.h>
#include <vector>

// A mapped top-level window of the game, in root coordinates.
struct GameWindow
{
    Window id;
    int x;
    int y;
    int width;
    int height;
    bool answersPing;
    bool takesCloseMessage;
    std::string title;
};

// The game's top-level windows as the window manager would see them, and the two
// messages a window manager sends them: the close message and the ping.
class GameWindows
{
public:
    explicit GameWindows(Display *display);

    // With no window manager every top-level window is a child of the root; the
    // game's are those that carry its process id.
    std::vector<GameWindow> list(pid_t pid) const;

    void sendClose(Window window) const;

    // Pings every window that takes pings and waits for the answers. Returns the
    // first window that neither answered within `timeoutMs` nor went away, or
    // None when all is well.
    Window findUnanswered(const std::vector<GameWindow> &windows, int timeoutMs);

private:
    bool isViewable(Window window) const;
    long cardinal(Window window, Atom property) const;
    std::string title(Window window) const;
    std::vector<Atom> protocols(Window window) const;
    void sendProtocolMessage(Window window, Atom protocol, long token) const;

    Display *m_display;
    Window m_root;
    Atom m_wmProtocols;
    Atom m_wmDeleteWindow;
    Atom m_netWmPing;
    Atom m_netWmPid;
    long m_nextToken = 1;
};
