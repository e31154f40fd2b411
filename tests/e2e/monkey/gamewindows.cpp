/*
 * Finds the game's viewable top-level windows and sends them the client messages a window manager
 * would, over one X display connection. list walks the root's children and keeps those whose
 * _NET_WM_PID cardinal equals the given pid, recording geometry, title and the WM_PROTOCOLS each
 * one advertises. sendClose and findUnanswered both build their messages through
 * sendProtocolMessage. findUnanswered then reads the answers from the connection's event queue,
 * which only works because the constructor selected input on the root. m_nextToken is the only
 * state that changes, so every ping across all calls carries its own token.
 */
#include "gamewindows.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <poll.h>

// Each atom is interned once with only_if_exists set to False, so it exists even on a bare server,
// and later matching is a plain integer comparison.
GameWindows::GameWindows(Display *display)
    : m_display(display)
    , m_root(DefaultRootWindow(display))
    , m_wmProtocols(XInternAtom(display, "WM_PROTOCOLS", False))
    , m_wmDeleteWindow(XInternAtom(display, "WM_DELETE_WINDOW", False))
    , m_netWmPing(XInternAtom(display, "_NET_WM_PING", False))
    , m_netWmPid(XInternAtom(display, "_NET_WM_PID", False))
{
    // Ping answers come back to the root window. Qt 6.4 sends them for clients that
    // select StructureNotify or SubstructureRedirect there; the latter belongs to a
    // window manager, so the monkey takes the former.
    XSelectInput(m_display, m_root, StructureNotifyMask);
}

std::vector<GameWindow> GameWindows::list(pid_t pid) const
{
    std::vector<GameWindow> windows;
    Window rootReturn = None;
    Window parent = None;
    Window *children = nullptr;
    unsigned int count = 0;
    // If the tree cannot be queried, the answer is an empty list.
    if (!XQueryTree(m_display, m_root, &rootReturn, &parent, &children, &count))
        return windows;
    for (unsigned int i = 0; i < count; ++i) {
        const Window child = children[i];
        XWindowAttributes attributes;
        // A window whose attributes cannot be read, because it has gone meanwhile, is skipped, as
        // is an unmapped one. cardinal gives -1 when the pid property is missing or malformed, and
        // -1 is never a process id.
        if (!XGetWindowAttributes(m_display, child, &attributes) ||
            attributes.map_state != IsViewable || cardinal(child, m_netWmPid) != pid)
            continue;
        const std::vector<Atom> supported = protocols(child);
        const auto supports = [&supported](Atom protocol) {
            return std::find(supported.begin(), supported.end(), protocol) != supported.end();
        };
        // XGetWindowAttributes gives x and y relative to the parent, and the parent here is the
        // root.
        windows.push_back({child, attributes.x, attributes.y, attributes.width, attributes.height,
                           supports(m_netWmPing), supports(m_wmDeleteWindow), title(child)});
    }
    XFree(children);
    return windows;
}

void GameWindows::sendClose(Window window) const
{
    sendProtocolMessage(window, m_wmDeleteWindow, CurrentTime);
}

Window GameWindows::findUnanswered(const std::vector<GameWindow> &windows, int timeoutMs)
{
    // Keyed by token: an answer carries its token back in data.l[1], so erasing by it settles
    // exactly that ping. For windows A and B pinged with tokens 1 and 2, an answer with token 2
    // leaves only A waiting.
    std::map<long, Window> waiting; // by the token each ping carries
    for (const GameWindow &window : windows) {
        if (!window.answersPing)
            continue;
        waiting[m_nextToken] = window.id;
        sendProtocolMessage(window.id, m_netWmPing, m_nextToken++);
    }
    // Flushes the pings out before any waiting starts, so the timeout runs against messages the
    // server already has.
    XFlush(m_display);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!waiting.empty()) {
        // Drains every queued event. Events that are not ping answers, such as root
        // StructureNotify events, are dropped, and an answer with an unknown token erases nothing.
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            const XClientMessageEvent &message = event.xclient;
            if (event.type == ClientMessage && message.message_type == m_wmProtocols &&
                static_cast<Atom>(message.data.l[0]) == m_netWmPing)
                waiting.erase(message.data.l[1]);
        }
        // A window closed before it read its ping never answers, and need not.
        std::erase_if(waiting, [this](const auto &entry) { return !isViewable(entry.second); });
        if (waiting.empty())
            break;
        // The deadline is tested only after draining and pruning, so an answer already queued
        // still counts. The window returned has the smallest token left, which is the earliest
        // still waiting in the order of the given list.
        if (Clock::now() >= deadline)
            return waiting.begin()->second;
        pollfd connection {ConnectionNumber(m_display), POLLIN, 0};
        // Sleeps until the connection has data or 50 ms pass, so the deadline is checked at least
        // that often.
        poll(&connection, 1, 50);
    }
    return None;
}

bool GameWindows::isViewable(Window window) const
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes) &&
        attributes.map_state == IsViewable;
}

long GameWindows::cardinal(Window window, Atom property) const
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long bytesAfter = 0;
    unsigned char *data = nullptr;
    long value = -1;
    // Reads one 32-bit CARDINAL. Any other type, format or count leaves the -1.
    if (XGetWindowProperty(m_display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &bytesAfter, &data) == Success &&
        type == XA_CARDINAL && format == 32 && items == 1)
        value = *reinterpret_cast<long *>(data);
    if (data)
        XFree(data);
    return value;
}

std::string GameWindows::title(Window window) const
{
    std::string result;
    char *name = nullptr;
    // A window with no name gives an empty title.
    if (XFetchName(m_display, window, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

std::vector<Atom> GameWindows::protocols(Window window) const
{
    std::vector<Atom> result;
    Atom *atoms = nullptr;
    int count = 0;
    // A window without WM_PROTOCOLS gives an empty list, so it is counted as taking neither the
    // ping nor the close message.
    if (XGetWMProtocols(m_display, window, &atoms, &count)) {
        result.assign(atoms, atoms + count);
        XFree(atoms);
    }
    return result;
}

void GameWindows::sendProtocolMessage(Window window, Atom protocol, long token) const
{
    // A window-manager protocol message: data.l[0] names the protocol, l[1] carries the token,
    // which is CurrentTime for the close message, and l[2] names the window.
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_wmProtocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(protocol);
    event.xclient.data.l[1] = token;
    event.xclient.data.l[2] = static_cast<long>(window);
    // An empty event mask sends the message to the client that made the window.
    XSendEvent(m_display, window, False, NoEventMask, &event);
}
