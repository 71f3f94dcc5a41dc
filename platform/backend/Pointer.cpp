/// \file Touches from the mouse.
#include "backend/Pointer.h"

#include "ui/Control.h"
#include "ui/Window.h"

namespace backend {

ui::Control* controlAt(ui::Window& window, ui::Point point)
{
    for (ui::View* view = window.hitTest(point); view; view = view->superview())
        if (auto* control = dynamic_cast<ui::Control*>(view))
            return control;
    return nullptr;
}

bool holds(const ui::View& root, const ui::View* view)
{
    if (&root == view)
        return true;
    for (auto& subview : root.subviews())
        if (holds(*subview, view))
            return true;
    return false;
}

void Pointer::press(ui::Window& window, ui::Point point)
{
    release(window, {-1, -1});
    pressed_ = controlAt(window, point);
    if (pressed_)
        pressed_->beginTouch();
}

void Pointer::release(ui::Window& window, ui::Point point)
{
    ui::Control* control = pressed_;
    pressed_ = nullptr;
    // An action may have taken the control away while the finger was down.
    if (!control || !holds(window, control))
        return;
    control->endTouch(control->convertRectToRoot(control->bounds()).contains(point));
}

} // namespace backend
