#pragma once

#include "gameprocess.h"
#include "gamewindows.h"

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

// Plays the game with a seeded stream of random input through XTest: keys of every
// kind, Alt menus, clicks at random points of every window the game shows, the
// focus a window manager would give, and the close message. Starts the game again
// whenever it ends, and stops at the first fault it sees.
class Monkey
{
public:
    Monkey(Display *display, std::string program, std::string logFolder, unsigned seed);

    // Sends `events` events; false, with the reason on stderr, at a fault.
    bool run(long events);

    int gamesStarted() const { return m_gamesStarted; }

private:
    enum class Kind { Letter, NamedKey, RawKey, AltMenu, Click, GiveFocus, CloseMessage };

    bool startGame();
    bool checkEnding(int status);
    bool closeGame();
    bool fail(const std::string &reason);
    void send(Kind kind, const std::vector<GameWindow> &windows);

    void pressKey(KeyCode key, unsigned modifiers);
    void pressKeysym(KeySym keysym, unsigned modifiers);
    unsigned randomModifiers(int percent);
    void click(const GameWindow &window);
    void moveInto(const GameWindow &window);
    const GameWindow &pick(const std::vector<GameWindow> &windows);
    int below(int bound);

    Display *m_display;
    GameWindows m_windows;
    std::string m_program;
    std::string m_logFolder;
    std::mt19937 m_random;
    std::unique_ptr<GameProcess> m_game;
    int m_gamesStarted = 0;
    long m_eventsSent = 0;
    long m_eventsInGame = 0;
    std::chrono::steady_clock::time_point m_lastWindowSeen;
    std::string m_lastTitles; // of the windows last seen, for a report
};
