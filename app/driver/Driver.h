/// \file The headless driver: runs the real application on the manual clock and answers
/// commands, one a line, each query with one line of output.
#pragma once

#include "backend/ContextMenu.h"
#include "backend/Damage.h"
#include "backend/Keys.h"
#include "backend/Compositor.h"
#include "backend/Look.h"
#include "backend/Wheels.h"
#include "backend/WindowMenu.h"
#include "foundation/Clock.h"
#include "ui/Application.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace ui {
class Control;
class Label;
class PickerView;
class View;
class Window;
} // namespace ui
class MainViewController;

class Driver : public ui::EventLoop {
public:
    /// `keys` are the application's, which the key word presses as the window would.
    Driver(std::istream& commands, std::ostream& answers, std::ostream& errors, foundation::ManualClock& clock,
           backend::KeyMap keys);

    /// Runs every command; returns 0, or 1 when any line was in error.
    int run(ui::Application& application) override;

    /// A command that cannot be carried out; the message says why.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

private:
    using Command = std::function<void(const std::string& arguments)>;

    void execute(const std::string& line);
    /// What the window does between events and timers: lays out, then draws what is damaged
    /// into the picture it keeps.
    void present();
    /// Starts the picture of `window` afresh at the screen's scale, all of it to be drawn.
    void show(ui::Window& window);
    /// Taps `control` (called `name`) as a finger at its centre would, or says why no finger
    /// reaches it there.
    void tapAsAFinger(ui::Control& control, const std::string& name);
    ui::Window& window() const;
    MainViewController& mainScreen() const;
    /// The view named `name` in the topmost panel that has one, else on the main screen.
    ui::View& viewNamed(const std::string& name) const;
    ui::Label& labelNamed(const std::string& name) const;
    /// The picker of the topmost resistor picker on screen.
    ui::PickerView& openPicker() const;
    /// The topmost best-pairs panel on screen.
    ui::View& openPairs() const;
    /// The wheel `text` names, checked against `picker`'s wheels.
    static long wheelNumber(ui::PickerView& picker, const std::string& text);

    std::istream& commands_;
    std::ostream& answers_;
    std::ostream& errors_;
    foundation::ManualClock& clock_;
    std::map<std::string, Command> words_;
    backend::Wheels wheels_; // the arrow keys turn the picker's wheels as in the window
    backend::Keyboard keyboard_;
    // The picture as the window would show it: kept between steps and drawn again only where
    // damaged, by the window's own damage and compositor.
    backend::Look look_{&wheels_, nullptr, &keyboard_.keys()};
    backend::Compositor compositor_{look_};
    std::optional<backend::Damage> damage_;
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> shown_{nullptr, nullptr};
    // The window's menus, opened by the title strip's button; their Copy and Quit are the driver's.
    backend::ContextMenu menu_;
    std::string clipboard_;
    bool quit_ = false;
    const backend::WindowActions windowActions_{[this](const std::string& text) { clipboard_ = text; },
                                                [this] { quit_ = true; }};
};
