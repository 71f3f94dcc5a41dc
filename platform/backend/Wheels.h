/// \file The pickers' wheels in motion: dragged and thrown, turned by the mouse wheel, a click
/// on a row or a key, and settling on a row, which they report through the picker's user-turn
/// entry as a finger on the platform's picker would. A wheel that the program selects stops at
/// once, so only the user's turns are reported, each against the rows the wheel holds now.
#pragma once

#include "ui/Geometry.h"
#include "ui/PickerView.h"

#include <memory>
#include <optional>
#include <vector>

namespace foundation {
class Timer;
}
namespace ui {
class Window;
} // namespace ui

namespace backend {

class Wheels : public ui::WheelMotion {
public:
    /// The height of one row, in points.
    static constexpr double rowHeight = 34;

    /// The area of wheel `component` in the picker's own coordinates: the wheels share the
    /// picker's width equally.
    static ui::Rect wheelRect(const ui::PickerView& picker, long component, long components);

    Wheels();
    ~Wheels() override;
    Wheels(const Wheels&) = delete;
    Wheels& operator=(const Wheels&) = delete;

    /// The window whose pickers these are; a picker that has left it is let go.
    void setWindow(ui::Window* window) { window_ = window; }

    /// Where `component` stands, in rows: its selected row, or between rows while it moves.
    double position(ui::PickerView& picker, long component) const;
    /// The wheel that takes the arrow keys, once a key has chosen one.
    std::optional<long> focusedComponent(const ui::PickerView& picker) const;

    /// A finger or the mouse, at a point in the picker's coordinates. `time` is when the event
    /// happened, in seconds on the events' own clock: a thrown wheel takes its speed from these
    /// times, not from when the events are handled, since several may be handled at once.
    void press(ui::PickerView& picker, ui::Point point, double time);
    void drag(ui::Point point, double time);
    void release(ui::Point point, double time);
    bool isHolding() const { return held_.has_value(); }
    /// Mouse-wheel notches over `point`; positive turns to earlier rows, as scrolling up does.
    void scroll(ui::PickerView& picker, ui::Point point, int notches);
    /// Arrow keys: Left and Right choose the wheel, Up and Down turn it by one row at once.
    void moveFocus(ui::PickerView& picker, int by);
    void turnFocused(ui::PickerView& picker, int by);

    /// The picker selected `component` itself: its motion ends, and a finger on it is let go.
    void stop(ui::PickerView& picker, long component) override;
    /// Each moving wheel of `picker`, in the order they were set moving, comes to rest at once
    /// where it was heading, a finger on it let go.
    void settle(ui::PickerView& picker) override;

private:
    struct Motion {
        ui::PickerView* picker; // compared, and followed only while the window holds it
        long component;
        double position;
        double velocity = 0;            // rows a second, while coasting
        std::optional<long> target;     // the row it settles on
    };
    struct Sample {
        double time, y;
    };
    struct Held {
        ui::PickerView* picker;
        long component;
        double startY, startPosition;
        std::vector<Sample> recent; // where the finger was lately, oldest first
        double travelled = 0;       // points, to tell a click from a drag
    };

    Motion& motion(ui::PickerView& picker, long component);
    const Motion* find(const ui::PickerView& picker, long component) const;
    void settleOn(ui::PickerView& picker, long component, long row);
    // A thrown wheel runs on and slows down; once slow enough, or past an end, it picks its row.
    static void coast(Motion& m, double dt, double last);
    long restingRow(const Motion& m) const;
    void tick();
    bool isInWindow(const ui::PickerView* picker) const;
    void keepTicking();

    ui::Window* window_ = nullptr;
    std::vector<Motion> motions_;
    std::optional<Held> held_;
    std::vector<std::pair<const ui::PickerView*, long>> focus_;
    std::shared_ptr<foundation::Timer> timer_;
    double lastTick_ = 0;
    // What the pickers hold, weakly, to reach these wheels: it lapses with them.
    std::shared_ptr<ui::WheelMotion> self_{std::make_shared<char>(), this};
};

} // namespace backend
