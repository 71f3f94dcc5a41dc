/// \file The hook by which the window's loop serves the accessibility bus: told when the views
/// change, and given its turn to wait on the bus's files and to handle what arrived on them.
#pragma once

#include "ui/Geometry.h"

#include <poll.h>

#include <vector>

namespace ui {
class Window;
}

namespace backend {

class AccessibilityBusHook {
public:
    virtual ~AccessibilityBusHook() = default;
    /// Views of `window` may have changed, whether or not that drew anything; the first call
    /// comes once the first frame is on the screen. `origin` is where the screen's top left
    /// pixel stands on the display (the window's corner plus where the screen sits in it).
    virtual void viewsChanged(ui::Window& window, ui::Point origin) = 0;
    /// Before the loop sleeps: adds the files whose input should wake it, and may shorten
    /// `seconds` (infinite for no deadline).
    virtual void prepareToWait(std::vector<pollfd>& files, double& seconds) = 0;
    /// After the loop woke, with the files as the wait left them: handles what arrived,
    /// without blocking.
    virtual void dispatch(const std::vector<pollfd>& files) = 0;
    /// The window gained (`focused`) or lost the keyboard's input focus; it has none until it
    /// gains it. Optional: by default nothing happens.
    virtual void windowFocusChanged(bool focused) { (void)focused; }
    /// The window was moved, and the screen's top left pixel with it to `origin` on the display.
    /// Optional: by default nothing happens.
    virtual void windowMoved(ui::Point origin) { (void)origin; }
};

} // namespace backend
