// Times the splash's 50th tick, the one stall of the start-up: the main window loads
// inside it (word list, controls, picture store, first scene) and is shown. The
// first hand-over of a process is the one a player meets, with fonts and pictures
// loaded for the first time; the later rounds show what is left once those are warm.
// Measured, not judged: run it on an optimised build, offscreen or on an X server,
// and read the figures. It reads wordlist.dat beside itself, as the game does.
//
// Usage: bench_hand_over [ROUNDS]
#include "fontsubstitutes.h"
#include "frmframes.h"
#include "frmmaingame.h"
#include "frmstartup.h"
#include "windowregistry.h"
#include "windowtimer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double fiftiethTickMs()
{
    frmStartup *splash = showModeless<frmStartup>();
    auto *timer = splash->findChild<WindowTimer *>(QStringLiteral("Timer1"));
    // Ticks come from here, all of them; the splash is mapped and painted before the
    // hand-over, as in the game.
    timer->stop();
    QCoreApplication::processEvents();
    // Between two ticks the event loop runs, and with it what the splash has the
    // program do ahead of the hand-over.
    for (int k = 1; k < 50; ++k) {
        emit timer->tick();
        QCoreApplication::processEvents();
    }

    QElapsedTimer clock;
    clock.start();
    emit timer->tick();
    const double ms = double(clock.nsecsElapsed()) / 1e6;

    if (!isLoaded<frmMainGame>() || !form<frmMainGame>()->isVisible()) {
        std::fprintf(stderr, "bench_hand_over: the 50th tick did not show the main window\n");
        std::exit(1);
    }
    QCoreApplication::processEvents();
    unload<frmStartup>();
    unload<frmMainGame>();
    unload<frmFrames>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvarin"));
    installFontSubstitutes();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    const double cold = fiftiethTickMs();
    std::vector<double> warm;
    for (int i = 1; i < rounds; ++i)
        warm.push_back(fiftiethTickMs());
    std::printf("50th tick, first in the process: %.2f ms\n", cold);
    if (!warm.empty()) {
        std::sort(warm.begin(), warm.end());
        std::printf("50th tick, later rounds: median %.2f ms, max %.2f ms (%zu rounds)\n",
                    warm[warm.size() / 2], warm.back(), warm.size());
    }
    return 0;
}
