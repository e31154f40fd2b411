/*
 * Drives one game process after another with seeded random X input until the event budget is spent
 * or the first fault. run draws a Kind from fixed weights at each step, lists the game's windows,
 * and sends one action through send and the XTest helpers. After every eventsPerPing events it
 * pings the windows to detect a hang. When a game ends, checkEnding turns a sanitizer report or a
 * bad exit into a failure, and startGame starts the next one. closeGame ends the last game with
 * close messages. Every random choice comes from m_random through below, and fail reports the
 * counters kept across games.
 */
#include "monkey.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;

// A window that does not answer a ping within this time is taken as hung.
constexpr int pingTimeoutMs = 5000;
// Every so many events all windows are pinged, which also keeps the input from
// running far ahead of the game.
constexpr long eventsPerPing = 20;
// The sanitizer build can take a while to show its first window.
constexpr auto windowPatience = 20s;

// Distinct bits, so a set of modifiers is their OR, and modifierKeys maps each bit to the key that
// holds it down.
constexpr unsigned shiftModifier = 1;
constexpr unsigned controlModifier = 2;
constexpr unsigned altModifier = 4;
constexpr std::array<std::pair<unsigned, KeySym>, 3> modifierKeys {
    {{shiftModifier, XK_Shift_L}, {controlModifier, XK_Control_L}, {altModifier, XK_Alt_L}}};

// Keys with a meaning of their own to widgets, menus and message boxes.
constexpr std::array namedKeys {
    XK_Return, XK_KP_Enter, XK_Tab,   XK_ISO_Left_Tab, XK_Escape, XK_BackSpace, XK_Delete,
    XK_Insert, XK_Home,     XK_End,   XK_Prior,        XK_Next,   XK_Left,      XK_Right,
    XK_Up,     XK_Down,     XK_space, XK_F1,           XK_F4,     XK_F10,       XK_Menu,
    XK_minus,  XK_period,   XK_comma, XK_apostrophe,   XK_0,      XK_5,         XK_slash};

// Keys that walk and choose in an open menu.
constexpr std::array menuKeys {XK_Down, XK_Up, XK_Left, XK_Right, XK_Return, XK_Escape};

// Mouse buttons by weight: mostly the left one; 4 and 5 turn the wheel.
constexpr std::array<double, 6> buttonWeights {0, 80, 5, 10, 3, 2};

// Prints the id in hex and the timeout in whole seconds: 5000 ms gives "5 s".
std::string hungWindow(Window window)
{
    std::ostringstream text;
    text << "window 0x" << std::hex << window << " did not answer a ping within " << std::dec
         << pingTimeoutMs / 1000 << " s";
    return text.str();
}

// Gives the titles quoted and comma-separated, as in "A", "B", or an empty text for no windows.
std::string titles(const std::vector<GameWindow> &windows)
{
    std::string text;
    for (const GameWindow &window : windows)
        text += (text.empty() ? "\"" : ", \"") + window.title + "\"";
    return text;
}

} // namespace

Monkey::Monkey(Display *display, std::string program, std::string logFolder, unsigned seed)
    : m_display(display)
    , m_windows(display)
    , m_program(std::move(program))
    , m_logFolder(std::move(logFolder))
    , m_random(seed)
{
}

bool Monkey::run(long events)
{
    // The weights add up to 93.15, so a Click comes about 34% of the time and a CloseMessage once
    // in about 621 events.
    static constexpr std::array<std::pair<Kind, double>, 7> kinds {{
        {Kind::Letter, 30},
        {Kind::NamedKey, 15},
        {Kind::RawKey, 8},
        {Kind::AltMenu, 4},
        {Kind::Click, 32},
        {Kind::GiveFocus, 4},
        {Kind::CloseMessage, 0.15},
    }};
    std::array<double, kinds.size()> weights {};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        weights[i] = kinds[i].second;
    // discrete_distribution normalises the weights itself, so they need not add up to 100.
    std::discrete_distribution<std::size_t> chooseKind(weights.begin(), weights.end());

    if (!startGame())
        return false;
    while (m_eventsSent < events) {
        int status = 0;
        // A game that has ended is judged and replaced, and the loop continues without counting an
        // event for it.
        if (m_game->hasEnded(&status)) {
            if (!checkEnding(status) || !startGame())
                return false;
            continue;
        }
        const std::vector<GameWindow> windows = m_windows.list(m_game->pid());
        if (windows.empty()) {
            // The patience is counted from the last listing that found windows, or from the start
            // of the game.
            if (std::chrono::steady_clock::now() - m_lastWindowSeen > windowPatience)
                return fail("the game runs but has shown no window for " +
                            std::to_string(windowPatience.count()) + " s; the last ones were " +
                            m_lastTitles);
            std::this_thread::sleep_for(10ms);
            continue;
        }
        m_lastWindowSeen = std::chrono::steady_clock::now();
        m_lastTitles = titles(windows);
        send(kinds[chooseKind(m_random)].first, windows);
        // Waits until the server has handled the fake input, so the next listing sees its effect.
        // X errors go to the handler installed in main.
        XSync(m_display, False);
        ++m_eventsSent;
        ++m_eventsInGame;
        // m_eventsSent runs across games, so the ping comes at the 20th, 40th and later events of
        // the whole run. The windows are listed again because the last event may have opened or
        // closed some.
        if (m_eventsSent % eventsPerPing == 0) {
            const Window hung =
                m_windows.findUnanswered(m_windows.list(m_game->pid()), pingTimeoutMs);
            if (hung != None)
                return fail(hungWindow(hung));
        }
    }
    // Once the budget is spent, the run passes only if the last game also ends cleanly.
    return closeGame();
}

bool Monkey::startGame()
{
    // The counter goes up before the log name is formed, so the first game writes game-1.log.
    ++m_gamesStarted;
    m_eventsInGame = 0;
    const std::string log = m_logFolder + "/game-" + std::to_string(m_gamesStarted) + ".log";
    // Replacing m_game destroys the previous GameProcess.
    m_game = std::make_unique<GameProcess>(m_program, log);
    if (!m_game->start())
        return fail("could not start " + m_program);
    m_lastWindowSeen = std::chrono::steady_clock::now();
    // Stands in the report until the new game shows a window.
    m_lastTitles = "none";
    return true;
}

bool Monkey::checkEnding(int status)
{
    // A sanitizer report fails the game even when it exited with status 0.
    const std::string report = m_game->sanitizerReport();
    if (!report.empty())
        return fail("a sanitizer reported: " + report);
    if (!WIFEXITED(status))
        return fail("the game was ended by signal " + std::to_string(WTERMSIG(status)));
    if (WEXITSTATUS(status) != 0)
        return fail("the game ended with status " + std::to_string(WEXITSTATUS(status)));
    std::cout << "monkey: game " << m_gamesStarted << " ended with status 0 after "
              << m_eventsInGame << " events\n";
    return true;
}

// Ends the last game as a window manager would at logout: the close message to
// each of its windows, until it is gone. A game that stays is stopped by force.
bool Monkey::closeGame()
{
    // Sends the close messages again every 200 ms for up to 20 s, which is about 100 rounds.
    // Windows that do not take the message get none.
    const auto deadline = std::chrono::steady_clock::now() + windowPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (m_game->hasEnded(&status))
            return checkEnding(status);
        for (const GameWindow &window : m_windows.list(m_game->pid())) {
            if (window.takesCloseMessage)
                m_windows.sendClose(window.id);
        }
        XSync(m_display, False);
        std::this_thread::sleep_for(200ms);
    }
    return fail("the game did not end after the close message to each of its windows");
}

bool Monkey::fail(const std::string &reason)
{
    // Always returns false, so every caller can write return fail(...).
    std::cerr << "monkey: FAILED in game " << m_gamesStarted << " after " << m_eventsInGame
              << " of its events (" << m_eventsSent << " in all): " << reason << "\n";
    if (m_game)
        std::cerr << "monkey: the game's output:\n" << m_game->log();
    return false;
}

void Monkey::send(Kind kind, const std::vector<GameWindow> &windows)
{
    switch (kind) {
    case Kind::Letter:
        // XK_a plus 0 to 25 covers a to z, since those keysyms are consecutive. Shift comes from
        // both the 30% draw and the 3% draw, so about 32% of letters are upper case.
        pressKeysym(XK_a + below(26), randomModifiers(3) | (below(100) < 30 ? shiftModifier : 0));
        break;
    case Kind::NamedKey:
        pressKeysym(namedKeys[below(namedKeys.size())], randomModifiers(10));
        break;
    case Kind::RawKey: {
        int lowest = 0;
        int highest = 0;
        // Any keycode in the server's range, both ends included: a range of 8 to 255 gives 248
        // choices, some of which may have no keysym.
        XDisplayKeycodes(m_display, &lowest, &highest);
        pressKey(static_cast<KeyCode>(lowest + below(highest - lowest + 1)), randomModifiers(20));
        break;
    }
    case Kind::AltMenu: {
        static constexpr std::array menuLetters {XK_f, XK_h};
        // Three times in four, Alt with f or h; otherwise Alt with any letter. Then up to three
        // further keys, each a menu key two times in three.
        pressKeysym(below(4) ? menuLetters[below(menuLetters.size())] : XK_a + below(26),
                    altModifier);
        for (int steps = below(4); steps > 0; --steps) {
            pressKeysym(below(3) ? menuKeys[below(menuKeys.size())] : XK_a + below(26), 0);
        }
        break;
    }
    case Kind::Click:
        click(pick(windows));
        break;
    case Kind::GiveFocus:
        XSetInputFocus(m_display, pick(windows).id, RevertToPointerRoot, CurrentTime);
        break;
    case Kind::CloseMessage: {
        const GameWindow &window = pick(windows);
        // The close message goes only to windows that advertise WM_DELETE_WINDOW.
        if (window.takesCloseMessage)
            m_windows.sendClose(window.id);
        break;
    }
    }
}

void Monkey::pressKey(KeyCode key, unsigned modifiers)
{
    // Keycode 0 is what XKeysymToKeycode gives for a keysym with no key, so such a press is
    // dropped whole.
    if (key == 0)
        return;
    // The modifiers go down in the order Shift, Control, Alt and come up in that same order, once
    // the key is released.
    for (const auto &[bit, keysym] : modifierKeys) {
        if (modifiers & bit)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keysym), True, CurrentTime);
    }
    XTestFakeKeyEvent(m_display, key, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, False, CurrentTime);
    for (const auto &[bit, keysym] : modifierKeys) {
        if (modifiers & bit)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keysym), False, CurrentTime);
    }
}

void Monkey::pressKeysym(KeySym keysym, unsigned modifiers)
{
    pressKey(XKeysymToKeycode(m_display, keysym), modifiers);
}

unsigned Monkey::randomModifiers(int percent)
{
    unsigned modifiers = 0;
    // Each modifier is drawn on its own, with the given percent chance.
    for (const auto &[bit, keysym] : modifierKeys) {
        if (below(100) < percent)
            modifiers |= bit;
    }
    return modifiers;
}

void Monkey::click(const GameWindow &window)
{
    // Button 0 has weight 0 and is never drawn. The weights add up to 100, so the left button
    // comes 80% of the time and the wheel, as buttons 4 and 5, 5%.
    std::discrete_distribution<unsigned> chooseButton(buttonWeights.begin(), buttonWeights.end());
    const unsigned button = chooseButton(m_random);
    // 15% of clicks are doubles.
    const int presses = below(100) < 15 ? 2 : 1;
    moveInto(window);
    for (int i = 0; i < presses; ++i) {
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        // Now and then a drag: the button comes up somewhere else.
        if (below(100) < 10)
            moveInto(window);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    }
}

void Monkey::moveInto(const GameWindow &window)
{
    // below gives 0 to width - 1, so the point lies inside the window.
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), window.x + below(window.width),
                         window.y + below(window.height), CurrentTime);
}

const GameWindow &Monkey::pick(const std::vector<GameWindow> &windows)
{
    // run sends nothing when the list is empty, so windows here always holds at least one.
    return windows[below(static_cast<int>(windows.size()))];
}

int Monkey::below(int bound)
{
    // Both ends are included: below(4) gives 0, 1, 2 or 3. A new distribution is made on each
    // call, and all draw on the one seeded generator.
    return std::uniform_int_distribution<int>(0, bound - 1)(m_random);
}
