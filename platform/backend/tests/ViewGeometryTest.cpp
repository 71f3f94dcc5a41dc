/// \file The scale: chosen for a display, fitted to a window, stepped by the keys.
#include "backend/ViewGeometry.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <limits>

using backend::chooseScale;
using backend::fitScreen;
using backend::stepScale;

TEST(ViewGeometry, TheStartScaleIsTwoTimesTheDesktopsFactorOrTheLargestStepThatFits)
{
    struct Case {
        int width, height;
        double dpi, scale;
    } cases[] = {
        {640, 960, 96, 2},    // just fits; also what is assumed when the display does not say
        {1920, 1200, 96, 2},  {3840, 2160, 96, 2},
        {1920, 1200, 0, 2},   {1920, 1200, 72, 2}, // none given, or less than plain: 2 all the same
        {1920, 1200, 120, 2.5}, {3840, 2160, 144, 3}, {3840, 2160, 192, 4},
        {3840, 2160, 130, 2.5}, // a factor between steps: the step below it
        {1920, 1080, 192, 2},   // four times wanted, but 1920 pixels hold only 2
        {639, 960, 96, 1.75}, {1366, 768, 96, 1.5}, {1920, 940, 96, 1.75}, // a 1080-pixel display less its panels
        {320, 480, 96, 1},  {100, 100, 96, 1}, {0, 0, 96, 1}, // too small even for 1: 1 all the same
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseScale({320, 480}, c.width, c.height, c.dpi), c.scale)
            << c.width << " x " << c.height << " at " << c.dpi << " dpi";
    EXPECT_EQ(chooseScale({320, 480}, 1280, 1024, std::numeric_limits<double>::infinity()), 2); // the largest that fits
}

TEST(ViewGeometry, TheScreenFitsTheWindowInTheMiddleItsShapeKept)
{
    struct Case {
        int width, height;
        backend::Fit fit;
    } cases[] = {
        {640, 960, {2, 0, 0}},   {480, 720, {1.5, 0, 0}}, {320, 480, {1, 0, 0}},
        {800, 960, {2, 80, 0}},  // wider: the rest beside it
        {640, 1000, {2, 0, 20}}, // taller: above and below it
        {801, 960, {2, 80, 0}},  // an odd pixel left over goes to the right
        {700, 900, {1.875, 50, 0}},
        {1000, 1000, {1000.0 / 480, 166, 0}}, // 666.67 pixels wide, counted as 667
        {0, 0, {1, 0, 0}}, {-5, 100, {1, 0, 0}}, // no window to speak of: any scale will do
        // Larger than the largest step: at that step (1920 x 2880), in the middle.
        {1920, 2880, {6, 0, 0}},  {1921, 2881, {6, 0, 0}}, {3840, 2160, {4.5, 1200, 0}},
        {7680, 4320, {6, 2880, 720}}, {20000, 20000, {6, 9040, 8560}}, {2147483647, 2147483647, {6, 1073740863, 1073740383}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitScreen({320, 480}, c.width, c.height), c.fit) << c.width << " x " << c.height;
}

TEST(ViewGeometry, TheKeysStepTheScaleUpAndDownTheSteps)
{
    struct Case {
        double scale;
        int direction;
        double largest, expected;
    } cases[] = {
        {2, 1, 4, 2.5},    {2, -1, 4, 1.75}, {1, -1, 4, 1},  // no step below the first
        {1.875, 1, 4, 2},  {1.875, -1, 4, 1.75},              // a resized window steps to the nearest
        {2.0000001, 1, 4, 2.5},                               // a hair off a step is on it
        {2, 1, 2, 2},      {2, 1, 2.3, 2},                    // the display holds no larger one
        {6, 1, 100, 6},    {9, -1, 100, 6}, {0.5, 1, 4, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepScale(c.scale, c.direction, c.largest), c.expected)
            << c.scale << (c.direction > 0 ? " up" : " down") << ", at most " << c.largest;
}

TEST(ViewGeometry, ARescaleLaysEveryViewOutAgain)
{
    struct Counting : ui::View {
        using ui::View::View;
        void layoutSubviews() override { ++passes; }
        int passes = 0;
    };
    ui::Window window(ui::Screen::mainScreen().bounds());
    auto outer = std::make_shared<Counting>(ui::Rect{0, 0, 100, 100});
    auto inner = std::make_shared<Counting>(ui::Rect{0, 0, 10, 10});
    outer->addSubview(inner);
    window.addSubview(outer);
    window.layoutIfNeeded();
    window.layoutIfNeeded();
    EXPECT_EQ(inner->passes, 1);

    backend::rescale(window, 1.5);
    EXPECT_EQ(ui::Screen::mainScreen().scale(), 1.5);
    window.layoutIfNeeded();
    EXPECT_EQ(outer->passes, 2);
    EXPECT_EQ(inner->passes, 2);
    ui::Screen::mainScreen().setScale(2);
}
