/// \file A test fixture: the real main screen in a window, on the manual clock, with its panels.
#pragma once

#include "calc/MainViewController.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/Window.h"
#include "ui/tests/UnavailableView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

/// The main screen as launch makes it: a 320 x 480 window whose root view lies at (0, 20, 320, 460).
class PanelScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::registerUnavailableLayoutClass("GLView"); // the panels need no GL view
        foundation::setClock(&clock);
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(&screen);
    }

    void TearDown() override
    {
        advance(1); // lets every slide end
        window->setRootViewController(nullptr);
        foundation::RunLoop::main().removeAllTimers();
        foundation::setClock(nullptr);
    }

    void advance(double seconds) { foundation::RunLoop::main().advance(clock, seconds); }

    /// Taps the control named `name`, or the control that holds the view of that name, in the
    /// topmost panel that has one, else on the main screen.
    void tap(const std::string& name)
    {
        ui::View* view = window->topmostViewNamed(name);
        ASSERT_NE(view, nullptr) << "no view named " << name;
        while (view && !dynamic_cast<ui::Control*>(view))
            view = view->superview();
        ASSERT_NE(view, nullptr) << name << " is in no control";
        static_cast<ui::Control*>(view)->tap();
    }

    ui::View& mainView() { return *screen.view(); }

    /// The names of the panel views on the main view, bottom first.
    std::vector<std::string> panelsOnScreen()
    {
        std::vector<std::string> names;
        for (auto& subview : mainView().subviews())
            if (subview->name().find("Controller") != std::string::npos)
                names.push_back(subview->name());
        return names;
    }

    foundation::ManualClock clock{2000.0};
    MainViewController screen;
    std::shared_ptr<ui::Window> window;
};
