/// \file The program on the desktop's accessibility bus: screen readers and other assistive
/// tools read the window's views and press its controls through ATK and its bridge to AT-SPI.
#pragma once

#include "accessibility/Presentation.h"
#include "backend/AccessibilityBusHook.h"

#include <memory>
#include <string>

typedef struct _GPollFD GPollFD;

namespace accessibility {

class AccessibleTree;

/// Whether a bus for assistive tools is there to be joined, found without starting one: an
/// address given outright, or the bus's name owned on the session bus. NO_AT_BRIDGE set, or no
/// session bus, means none.
bool accessibilityBusPresent();

/// Joins the bus once the window's first frame is shown, where there is one; where there is
/// none it does nothing at all, and that is no error.
class Accessibility : public backend::AccessibilityBusHook {
public:
    /// `applicationName` is the name the program goes by on the bus; `keyCaps` are the keys
    /// that press the controls.
    Accessibility(std::string applicationName, KeyCaps keyCaps);
    ~Accessibility() override;

    void viewsChanged(ui::Window& window, ui::Point origin) override;
    void prepareToWait(std::vector<pollfd>& files, double& seconds) override;
    void dispatch(const std::vector<pollfd>& files) override;
    void windowFocusChanged(bool focused) override;
    void windowMoved(ui::Point origin) override;

private:
    void start();

    std::string applicationName_;
    KeyCaps keyCaps_;
    bool looked_ = false;  // for the bus, once
    bool focused_ = false; // the window's input focus, which may come before the bus is joined
    std::unique_ptr<AccessibleTree> tree_;
    // GLib's side of one wait: the bridge's connection is served by its default main context.
    std::vector<GPollFD> polled_;
    size_t firstPolled_ = 0;
    int priority_ = 0;
    bool prepared_ = false;
};

} // namespace accessibility
