/// \file What the screen fixtures do alike: tap a control by its layout name, and list the
/// panels a view holds.
#pragma once

#include "ui/Control.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// Taps the control named `name`, or the control that holds the view of that name, in the
/// topmost panel that has one, else on the screen beneath.
inline void tapNamed(ui::Window& window, const std::string& name)
{
    ui::View* view = window.topmostViewNamed(name);
    ASSERT_NE(view, nullptr) << "no view named " << name;
    while (view && !dynamic_cast<ui::Control*>(view))
        view = view->superview();
    ASSERT_NE(view, nullptr) << name << " is in no control";
    static_cast<ui::Control*>(view)->tap();
}

/// The names of the panel views on `view`, bottom first.
inline std::vector<std::string> panelNamesOn(const ui::View& view)
{
    std::vector<std::string> names;
    for (auto& subview : view.subviews())
        if (subview->name().find("Controller") != std::string::npos)
            names.push_back(subview->name());
    return names;
}
