/// \file For the window benchmark: the time from a key pressed through XTest to the first damage
/// the program's window reports after it, for any program's window. Usage:
///   key-latency WINDOW-ID KEYSYM COUNT
/// presses and releases KEYSYM COUNT times, a third of a second apart so that each press meets a
/// window at rest, and prints the median milliseconds to the first damage of each press.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Waits up to `ms` for a damage report on the display; true when one came.
bool awaitDamage(Display* display, int damageEvent, int ms)
{
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

// Takes every report that comes within `ms` of quiet.
void drain(Display* display, int damageEvent, int ms)
{
    while (awaitDamage(display, damageEvent, ms)) {
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: key-latency WINDOW-ID KEYSYM COUNT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "key-latency: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0, xtest = 0, xtestError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XTestQueryExtension(display, &xtest, &xtestError, &major, &minor)) {
        std::fprintf(stderr, "key-latency: the display has no DAMAGE or no XTEST\n");
        return 1;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const KeySym keysym = XStringToKeysym(argv[2]);
    const KeyCode key = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    const int count = std::atoi(argv[3]);
    if (!key || count <= 0) {
        std::fprintf(stderr, "key-latency: no key %s on the display, or no count in %s\n", argv[2], argv[3]);
        return 2;
    }
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    drain(display, damageEvent, 200);
    std::vector<double> latencies;
    for (int i = 0; i < count; ++i) {
        const auto pressed = Clock::now();
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XFlush(display);
        if (awaitDamage(display, damageEvent, 2000))
            latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XFlush(display);
        drain(display, damageEvent, 330);
    }
    if (latencies.empty()) {
        std::fprintf(stderr, "key-latency: no press drew anything\n");
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("%.2f\n", latencies[latencies.size() / 2]);
    XCloseDisplay(display);
    return 0;
}
