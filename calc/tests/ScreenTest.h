/// \file The real main screen from its layout, without a GL view, for tests of what it shows.
#pragma once

#include "calc/MainViewController.h"
#include "calc/parts/BestPairsController.h"
#include "ui/tests/UnavailableView.h"

#include <gtest/gtest.h>

template <class Screen = MainViewController>
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::registerUnavailableLayoutClass("GLView"); // the figures need no GL view
        ASSERT_NE(screen.view(), nullptr);
    }

    /// The four figures as the labels would hold them after their panels.
    void given(const char* vin, const char* vout, const char* r1, const char* r2)
    {
        screen.vInLabel->setText(vin);
        screen.vOutLabel->setText(vout);
        screen.r1_value->setText(r1);
        screen.r2_value->setText(r2);
    }

    /// Opens the best-pairs panel as its button does.
    BestPairsController& openPairs()
    {
        screen.pairsPressed(nullptr);
        auto* panel = dynamic_cast<BestPairsController*>(screen.bestPairsController.get());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    Screen screen;
};
