/// \file A test fixture: the real main screen in a window, on the manual clock, with its panels.
#pragma once

#include "calc/MainViewController.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "panels/tests/ScreenTouches.h"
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

    void tap(const std::string& name) { tapNamed(*window, name); }

    ui::View& mainView() { return *screen.view(); }

    std::vector<std::string> panelsOnScreen() { return panelNamesOn(mainView()); }

    foundation::ManualClock clock{2000.0};
    MainViewController screen;
    std::shared_ptr<ui::Window> window;
};
