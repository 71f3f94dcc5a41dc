/// \file A test fixture: a plain screen in a window, on the manual clock, that shows the panels
/// as the main screen does (through presentPanel, on records of its own) and notes what they tell it.
#pragma once

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "panels/KeypadController.h"
#include "panels/PanelPresentation.h"
#include "panels/ResistorPickerController.h"
#include "panels/SolveController.h"
#include "panels/tests/ScreenTouches.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// A 320 x 480 window whose host view lies where launch puts the root view, (0, 20, 320, 460).
class PanelHostTest : public ::testing::Test,
                      public KeypadControllerDelegate,
                      public ResistorPickerControllerDelegate,
                      public SolveControllerDelegate {
public:
    void SetUp() override
    {
        foundation::setClock(&clock);
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->addSubview(host);
    }

    void TearDown() override
    {
        advance(1); // lets every slide end
        host->removeFromSuperview();
        foundation::RunLoop::main().removeAllTimers();
        foundation::setClock(nullptr);
    }

    void keypadDone() override { hear("keypadDone"); }
    void pickerDone() override { hear("pickerDone"); }
    void pickerCancelled() override { hear("pickerCancelled"); }
    void solveControllerDone() override { hear("solveControllerDone"); }
    void solveControllerCancelled() override { hear("solveControllerCancelled"); }

    /// A keypad aimed at `voltage` under `name`.
    KeypadController& showKeypad(const char* name = "Vin")
    {
        keypadData->setVoltage(&voltage);
        keypadData->setVoltageName(name);
        auto keypad = std::make_shared<KeypadController>();
        keypad->setKeypadData(keypadData);
        return present(std::move(keypad), keypadController);
    }

    /// A picker aimed at `resistor` and `slots`, opening on `ohms` at `tolerance` percent.
    ResistorPickerController& showPicker(float ohms = 1000, float tolerance = 5, const char* name = "R1")
    {
        resistorData->setResistorLabel(&resistor);
        resistorData->setIntegerPtr(&slots[0]);
        resistorData->setFractionPtr(&slots[1]);
        resistorData->setMagnitudePtr(&slots[2]);
        resistorData->setTolerancePtr(&slots[3]);
        resistorData->setResistorName(name);
        resistorData->set_Value(ohms);
        resistorData->set_Tolerance(tolerance);
        auto picker = std::make_shared<ResistorPickerController>();
        picker->setResistorData(resistorData);
        return present(std::move(picker), resistorPickerController);
    }

    SolveController& showSelector()
    {
        auto selector = std::make_shared<SolveController>();
        selector->setSolveData(solveData);
        return present(std::move(selector), solveController);
    }

    void advance(double seconds) { foundation::RunLoop::main().advance(clock, seconds); }

    void tap(const std::string& name) { tapNamed(*window, name); }

    void type(const std::vector<const char*>& keys)
    {
        for (const char* key : keys)
            tap(key);
    }

    ui::View& mainView() { return *host; }

    /// The names of the panel views on the host view, bottom first.
    std::vector<std::string> panelsOnScreen() { return panelNamesOn(*host); }

    foundation::ManualClock clock{2000.0};
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> host = std::make_shared<ui::View>(ui::Screen::mainScreen().applicationFrame());

    // The records, and the labels and slots they are aimed at.
    std::shared_ptr<KeypadSharedData> keypadData = std::make_shared<KeypadSharedData>();
    std::shared_ptr<ResistorSharedData> resistorData = std::make_shared<ResistorSharedData>();
    std::shared_ptr<SolveSharedData> solveData = std::make_shared<SolveSharedData>();
    ui::Label voltage;
    ui::Label resistor;
    std::array<int32_t, 4> slots{-1, -1, -1, -1};

    // The panel shown last of each kind, as the main screen keeps them.
    std::shared_ptr<ui::ViewController> keypadController;
    std::shared_ptr<ui::ViewController> resistorPickerController;
    std::shared_ptr<ui::ViewController> solveController;

    /// Every delegate call so far, in order.
    std::vector<std::string> heard;
    /// Called at each delegate call, while the panel that makes it is still up.
    std::function<void(const std::string& callback)> hearing;

private:
    template <class P>
    P& present(std::shared_ptr<P> panel, std::shared_ptr<ui::ViewController>& property)
    {
        P& shown = *panel;
        panel->setDelegate(this);
        presentPanel(*host, std::move(panel), property);
        return shown;
    }

    void hear(const std::string& callback)
    {
        heard.push_back(callback);
        if (hearing)
            hearing(callback);
    }
};
