/// \file What the real main screen gives the clipboard: its shown figures, and a field's own.
#include "calc/tests/ScreenTest.h"

#include <gtest/gtest.h>

namespace {

class CopyTest : public ScreenTest<> {
protected:
    ui::View& view(const char* name) { return *screen.view()->findViewNamed(name); }
};

TEST_F(CopyTest, TheFirstScreenHasNothingToCopy)
{
    EXPECT_EQ(screen.copiedText(), "");
    for (const char* field : {"vInField", "vOutField", "r1Field", "r2Field"}) {
        EXPECT_EQ(screen.copiedTextOf(view(field)), "") << field;
        EXPECT_EQ(screen.copiedNumberOf(view(field)), "") << field;
    }
}

TEST_F(CopyTest, ASolvedScreenGivesWhatItShows)
{
    screen.vInLabel->setText("Vin: 12V");
    screen.r1_value->setText("1.2K 5%");
    screen.r2_value->setText("4.7K 5%");
    screen.keypadDone();
    EXPECT_EQ(screen.copiedText(), "Vin: 12V\nR1: 1.2K 5%\nR2: 4.7K 5%\nVout: 9.559V\nHi: 9.748V\nLo: 9.359V\n"
                                   "Current: 2.034mA\nPower: 24.407mW\nR1 \u2264 5.536mW\nR2 \u2264 20.466mW\n");
    EXPECT_EQ(screen.copiedTextOf(view("vOutField")), "Vout: 9.559V");
    EXPECT_EQ(screen.copiedTextOf(view("r1Field")), "1.2K 5%");
    EXPECT_EQ(screen.copiedTextOf(view("r2_value")), "4.7K 5%");
    // Views that are no field have no figure of their own.
    EXPECT_EQ(screen.copiedTextOf(view("main")), "");
    EXPECT_EQ(screen.copiedTextOf(view("vOutHi")), "");

    EXPECT_EQ(screen.copiedNumberOf(view("vOutField")), "9.559");
    EXPECT_EQ(screen.copiedNumberOf(view("r1Field")), "1200");
    EXPECT_EQ(screen.copiedNumberOf(view("vOutHi")), "");

    // A readout the screen hides is not copied.
    screen.clearHighsAndLows();
    EXPECT_EQ(screen.copiedText(), "Vin: 12V\nR1: 1.2K 5%\nR2: 4.7K 5%\nVout: 9.559V\nR1 \u2264 5.536mW\nR2 \u2264 20.466mW\n");
}

// A computed resistor: the worst-case powers and the standard values beside it are figures too.
TEST_F(CopyTest, TheStripsFiguresAreCopiedAfterTheRest)
{
    given("Vin: 10V", "Vout: 4V", "?", "1.0K 5%");
    screen.keypadDone();
    EXPECT_EQ(screen.copiedText(), "Vin: 10V\nR1: 1.500K\nR2: 1.0K 5%\nVout: 4V\nCurrent: 4.000mA\nPower: 40.000mW\n"
                                   "R1 \u2264 25.263mW\nR2 \u2264 17.141mW\nStandard R1, 5%: 1.5K 5% 4.000V  +0.000%\n");
}

} // namespace
