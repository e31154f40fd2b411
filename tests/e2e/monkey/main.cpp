// Plays the game with random X input until a fault or the given number of events.
//
// Usage: tolvarin_monkey PROGRAM LOG_FOLDER EVENTS [SEED]
#include "monkey.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <iostream>
#include <random>
#include <string>

namespace {

// Windows come and go under the monkey's hands; a request about one that has just
// gone is no fault of anyone's.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: " << argv[0] << " PROGRAM LOG_FOLDER EVENTS [SEED]\n";
        return 2;
    }
    const long events = std::stol(argv[3]);
    const unsigned seed =
        argc == 5 ? static_cast<unsigned>(std::stoul(argv[4])) : std::random_device {}();

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::cerr << "monkey: cannot open the display\n";
        return 1;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::cerr << "monkey: the X server has no XTest\n";
        XCloseDisplay(display);
        return 1;
    }
    XSetErrorHandler(ignoreError);

    std::cout << "monkey: seed " << seed << ", " << events
              << " events (replay with TOLVARIN_MONKEY_SEED=" << seed << ")" << std::endl;
    const auto start = std::chrono::steady_clock::now();
    bool passed = false;
    {
        Monkey monkey(display, argv[1], argv[2], seed);
        passed = monkey.run(events);
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        std::cout << "monkey: " << (passed ? "passed" : "failed") << " in " << monkey.gamesStarted()
                  << " games, " << taken.count() << " s" << std::endl;
    }
    XCloseDisplay(display);
    return passed ? 0 : 1;
}
