/// \file Touches from the mouse.
#include "backend/Pointer.h"

#include "backend/Wheels.h"
#include "ui/Control.h"
#include "ui/PickerView.h"
#include "ui/Window.h"

namespace backend {

// Climbs from the hit view through its superviews, so a touch on a view inside a picker still
// finds the picker.
ui::PickerView* pickerAt(ui::Window& window, ui::Point point)
{
    for (ui::View* view = window.hitTest(point); view; view = view->superview())
        if (auto* picker = dynamic_cast<ui::PickerView*>(view))
            return picker;
    return nullptr;
}

ui::Control* controlAt(ui::Window& window, ui::Point point)
{
    for (ui::View* view = window.hitTest(point); view; view = view->superview())
        if (auto* control = dynamic_cast<ui::Control*>(view))
            return control;
    return nullptr;
}

bool holds(const ui::View& root, const ui::View* view) { return root.isAncestorOf(view); }

void Pointer::press(ui::Window& window, ui::Point point, double time)
{
    // Ends a touch still under way before a new one begins; (-1, -1) lies outside any control
    // within the window, so that touch ends as lifted outside.
    release(window, {-1, -1}, time);
    window.setShowsFocusRing(false);
    // A picker takes the press alone: pressed_ stays null, so release() ends no control's touch.
    if (ui::PickerView* picker = pickerAt(window, point)) {
        ui::Rect at = picker->convertRectToRoot(picker->bounds());
        // Kept for move() and release(), which look up no picker: with the origin at (20, 100),
        // window point (50, 130) is (30, 30) in the picker.
        pickerOrigin_ = at.origin();
        wheels_.press(*picker, {point.x - at.x, point.y - at.y}, time);
        return;
    }
    pressed_ = controlAt(window, point);
    if (pressed_)
        pressed_->beginTouch();
}

void Pointer::move(ui::Point point, double time)
{
    if (wheels_.isHolding())
        wheels_.drag({point.x - pickerOrigin_.x, point.y - pickerOrigin_.y}, time);
}

void Pointer::scroll(ui::Window& window, ui::Point point, int notches)
{
    // Leaves pickerOrigin_ alone, so a drag under way keeps its own origin.
    if (ui::PickerView* picker = pickerAt(window, point)) {
        ui::Rect at = picker->convertRectToRoot(picker->bounds());
        wheels_.scroll(*picker, {point.x - at.x, point.y - at.y}, notches);
    }
}

void Pointer::release(ui::Window& window, ui::Point point, double time)
{
    if (wheels_.isHolding())
        wheels_.release({point.x - pickerOrigin_.x, point.y - pickerOrigin_.y}, time);
    // Forgotten before endTouch(), so no pointer stays behind to a control its action may remove.
    ui::Control* control = pressed_;
    pressed_ = nullptr;
    // An action may have taken the control away while the finger was down.
    if (!control || !holds(window, control))
        return;
    control->endTouch(control->convertRectToRoot(control->bounds()).contains(point));
}

} // namespace backend
