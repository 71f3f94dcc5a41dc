/// \file The X connection under an SDL window, waited on directly: a timer tick with no input
/// then costs no round of SDL's event pump, which reads the socket many times over.
#pragma once

#include <poll.h>
#include <signal.h>

#include <vector>

struct SDL_Window;
struct _XDisplay;

namespace backend {

class XConnection {
public:
    /// The connection of `window`; not usable when the window is not on X. While a usable one
    /// lives, the calling thread (and every thread it starts) takes the signals that ask the
    /// program to end (SIGINT, SIGTERM) only while it waits here.
    explicit XConnection(SDL_Window* window);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    bool usable() const { return display_ != nullptr; }
    /// Sleeps until input arrives, or one of `others` is ready, or `milliseconds` pass (-1: no
    /// limit); false when no input came. With `touched` (requests may have been made or events
    /// read since the last wait), sends what Xlib holds first, and is true at once when Xlib holds
    /// events it has read already; a wait after a wait touches nothing, and then the sleep is all
    /// it costs. A signal that asks the program to end ends the wait as input does, also when it
    /// came while the thread was busy elsewhere.
    bool waitForInput(int milliseconds, bool touched, std::vector<pollfd>& others) const;

private:
    _XDisplay* display_ = nullptr;
    int socket_ = -1;
    sigset_t before_;  // the thread's signal mask before
    sigset_t waiting_; // its mask while it waits: the ending signals let through
};

} // namespace backend
