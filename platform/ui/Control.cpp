/// \file Controls and buttons.
#include "ui/Control.h"

namespace ui {

void Control::addAction(ControlEvent event, Action action) { actions_.emplace_back(event, std::move(action)); }

void Control::sendActionsForControlEvents(ControlEvent event)
{
    // An action may tear down the screen that holds this control, and with it the control and
    // its actions: keep both until the last has been sent.
    auto keep = weak_from_this().lock();
    auto actions = actions_;
    for (auto& [when, action] : actions)
        if (when == event)
            action(this);
}

void Control::beginTouch()
{
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
}

void Control::endTouch(bool inside)
{
    setHighlighted(false);
    if (inside)
        sendActionsForControlEvents(ControlEvent::TouchUpInside);
}

void Control::tap()
{
    auto keep = weak_from_this().lock(); // a touch-down action may take it away before the touch-up
    beginTouch();
    endTouch(true);
}

void Control::setHighlighted(bool highlighted) { setDrawnProperty(highlighted_, highlighted); }

void Button::setTitle(const std::string& title) { setDrawnProperty(title_, title); }

void Button::setTitleColor(const Color& color) { setDrawnProperty(titleColor_, color); }

void Button::setFontSize(double size) { setDrawnProperty(fontSize_, size); }

} // namespace ui
