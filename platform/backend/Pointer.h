/// \file Mouse and touch as touches: a press goes to the control under the finger, and the
/// control fires when the finger lifts inside it.
#pragma once

#include "ui/Geometry.h"

namespace ui {
class Control;
class View;
class Window;
} // namespace ui

namespace backend {

class Pointer {
public:
    /// All points are window points.
    void press(ui::Window& window, ui::Point point);
    void release(ui::Window& window, ui::Point point);

private:
    ui::Control* pressed_ = nullptr; // compared, never followed, until found in the window again
};

/// The control that a touch at `point` (window points) reaches: the deepest shown view there
/// that takes touches, or the nearest control holding it; nullptr when there is none.
ui::Control* controlAt(ui::Window& window, ui::Point point);

/// Whether `view` is still somewhere in `root`'s tree; `view` itself is not followed.
bool holds(const ui::View& root, const ui::View* view);

} // namespace backend
