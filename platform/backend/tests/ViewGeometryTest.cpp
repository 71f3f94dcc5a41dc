/// \file The scale chosen for a display's usable size.
#include "backend/ViewGeometry.h"

#include <gtest/gtest.h>

TEST(ViewGeometry, TheScaleIsTwoWhere640By960PixelsFitElseOne)
{
    struct Case {
        int width, height, scale;
    } cases[] = {
        {640, 960, 2},   // just fits; also what is assumed when the display does not say
        {1920, 1200, 2}, {3840, 2160, 2},
        {639, 960, 1},   {640, 959, 1},
        {1366, 768, 1},  {1920, 940, 1}, // wide but too short: a 1080-pixel display less its panels
        {320, 480, 1},   {100, 100, 1}, {0, 0, 1}, // too small even for 1: 1 all the same
    };
    for (const auto& c : cases)
        EXPECT_EQ(backend::chooseScale({320, 480}, c.width, c.height), c.scale) << c.width << " x " << c.height;
}
