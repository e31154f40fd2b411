// Times one program's launch as a player sees it: from the moment it is started to
// the moment its first window is mapped on the X server, taken from the server's own
// MapNotify event rather than from polling. Prints the time in microseconds, then
// ends the program.
//
// Usage: launch_time PROGRAM [ARGUMENTS...]   (DISPLAY names the X server)
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Asks the program to end, and makes it when it has not within five seconds.
void endChild(pid_t child)
{
    kill(child, SIGTERM);
    for (int waited = 0; waited < 50; ++waited) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        usleep(100'000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "launch_time: cannot open the display\n");
        return 1;
    }
    // Every top-level window's mapping reaches the root's substructure listeners.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        std::perror("launch_time: exec");
        _exit(127);
    }
    if (child < 0) {
        std::perror("launch_time: fork");
        return 1;
    }

    const auto deadline = start + std::chrono::seconds(30);
    long long micros = -1;
    pollfd connection {ConnectionNumber(display), POLLIN, 0};
    while (micros < 0 && std::chrono::steady_clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && micros < 0) {
                micros = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
            }
        }
        if (micros < 0)
            poll(&connection, 1, 100);
    }
    endChild(child);
    XCloseDisplay(display);
    if (micros < 0) {
        std::fprintf(stderr, "launch_time: no window was mapped within 30 seconds\n");
        return 1;
    }
    std::printf("%lld\n", micros);
    return 0;
}
