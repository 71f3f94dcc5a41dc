/// \file Mouse and touch as touches: a press goes to the control under the finger, and the
/// control fires when the finger lifts inside it.
#pragma once

#include "ui/Geometry.h"

namespace ui {
class Control;
class PickerView;
class View;
class Window;
} // namespace ui

namespace backend {

class Wheels;

class Pointer {
public:
    /// Presses on a picker turn its wheels through `wheels`.
    explicit Pointer(Wheels& wheels) : wheels_(wheels) {}

    /// All points are window points; `time` is when the event happened, in seconds on the
    /// events' own clock (it gives a thrown wheel its speed). A press hides the focus ring.
    void press(ui::Window& window, ui::Point point, double time);
    void move(ui::Point point, double time);
    void release(ui::Window& window, ui::Point point, double time);
    /// Mouse-wheel notches at `point`; positive when scrolled up.
    void scroll(ui::Window& window, ui::Point point, int notches);

private:
    Wheels& wheels_;
    ui::Control* pressed_ = nullptr; // compared, never followed, until found in the window again
    ui::Point pickerOrigin_;         // of the picker being turned, in window points
};

/// The picker that a touch at `point` reaches, or nullptr.
ui::PickerView* pickerAt(ui::Window& window, ui::Point point);

/// The control that a touch at `point` (window points) reaches: the deepest shown view there
/// that takes touches, or the nearest control holding it; nullptr when there is none.
ui::Control* controlAt(ui::Window& window, ui::Point point);

/// Whether `view` is still somewhere in `root`'s tree; `view` itself is not followed.
bool holds(const ui::View& root, const ui::View* view);

} // namespace backend
