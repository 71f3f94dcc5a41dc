/// \file The X connection under an SDL window, waited on directly: a timer tick with no input
/// then costs no round of SDL's event pump, which reads the socket many times over.
#pragma once

#include <poll.h>

#include <vector>

struct SDL_Window;
struct _XDisplay;

namespace backend {

class XConnection {
public:
    /// The connection of `window`; not usable when the window is not on X.
    explicit XConnection(SDL_Window* window);
    bool usable() const { return display_ != nullptr; }
    /// Sleeps until input arrives, or one of `others` is ready, or `milliseconds` pass (-1: no
    /// limit); false when no input came. With `touched` (requests may have been made or events
    /// read since the last wait), sends what Xlib holds first, and is true at once when Xlib holds
    /// events it has read already; a wait after a wait touches nothing, and then the sleep is all
    /// it costs.
    bool waitForInput(int milliseconds, bool touched, std::vector<pollfd>& others) const;

private:
    _XDisplay* display_ = nullptr;
    int socket_ = -1;
};

} // namespace backend
