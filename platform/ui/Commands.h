/// \file What a screen offers a pointer's user in its menus: the window asks its root view
/// controller, when the controller is one.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

class View;

/// One item of a menu: its title, and what choosing it does.
struct Command {
    std::string title;
    std::function<void()> run;
};

class CommandSource {
public:
    /// The screen's commands for a menu opened on `view`, the control a pointer is on: that
    /// control's own; for none (the background), the screen's. Empty for nothing to offer.
    virtual std::vector<Command> commandsAt(const View* view) = 0;

protected:
    ~CommandSource() = default;
};

} // namespace ui
