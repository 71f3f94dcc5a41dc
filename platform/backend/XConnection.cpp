/// \file The X connection of an SDL window. Apart from the window's code: Xlib's macros
/// (KeyPress, None, …) would clash with the names there.
#include "backend/XConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace backend {

XConnection::XConnection(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        socket_ = ConnectionNumber(display_);
        // SDL turns these signals into a quit event only at its next pump, which comes with
        // input; one that came while a frame was drawn would wait for the next key or click. So
        // they come only during the wait, which they then end.
        sigset_t ending;
        sigemptyset(&ending);
        sigaddset(&ending, SIGINT);
        sigaddset(&ending, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &ending, &before_);
        waiting_ = before_;
        sigdelset(&waiting_, SIGINT);
        sigdelset(&waiting_, SIGTERM);
    }
}

XConnection::~XConnection()
{
    if (display_)
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

bool XConnection::waitForInput(int milliseconds, bool touched, std::vector<pollfd>& others) const
{
    // Requests still in Xlib's buffer would never be answered; events it has read already (while
    // a present waited for the server, say) are no longer on the socket. Flushing reads the
    // socket too, so it is done only when something may be waiting.
    if (touched) {
        XFlush(display_);
        if (XEventsQueued(display_, QueuedAlready) > 0)
            return true;
    }
    others.push_back({socket_, POLLIN, 0});
    timespec limit{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    int ready = ppoll(others.data(), others.size(), milliseconds < 0 ? nullptr : &limit, &waiting_);
    pollfd connection = others.back();
    others.pop_back();
    // Interrupted by a signal counts as input, so that SDL's pump turns an interrupt into a quit.
    return ready < 0 || connection.revents != 0;
}

} // namespace backend
