/// \file Controls: views that send actions when touched, and buttons with a title.
#pragma once

#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

enum class ControlEvent { TouchDown, TouchUpInside, EditingChanged };

/// A control held by a shared pointer (as the view tree holds its views) stays alive through each
/// of its own dispatches, even when an action takes it out of the tree.
class Control : public View, public std::enable_shared_from_this<Control> {
public:
    using Action = std::function<void(Control* sender)>;
    using View::View;

    void addAction(ControlEvent event, Action action);
    /// Sends every action registered for `event`, in the order they were added.
    void sendActionsForControlEvents(ControlEvent event);

    /// A finger comes down on the control: it highlights and sends its touch-down actions.
    void beginTouch();
    /// The finger lifts: the highlight goes, and the touch-up actions are sent when it lifted inside.
    void endTouch(bool inside);
    /// Press and release inside, as a tap.
    void tap();

    bool isHighlighted() const { return highlighted_; }

private:
    void setHighlighted(bool highlighted);

    std::vector<std::pair<ControlEvent, Action>> actions_;
    bool highlighted_ = false;
};

class Button : public Control {
public:
    using Control::Control;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const Color& titleColor() const { return titleColor_; }
    void setTitleColor(const Color& color);
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);

private:
    std::string title_;
    Color titleColor_ = Color::black();
    double fontSize_ = 17;
};

} // namespace ui
