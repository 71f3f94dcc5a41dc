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
    for (const char* field : {"vInField", "vOutField", "r1Field", "r2Field"})
        EXPECT_EQ(screen.copiedTextOf(view(field)), "") << field;
}

TEST_F(CopyTest, ASolvedScreenGivesWhatItShows)
{
    screen.vInLabel->setText("Vin: 12V");
    screen.r1_value->setText("1.2K 5%");
    screen.r2_value->setText("4.7K 5%");
    screen.keypadDone();
    EXPECT_EQ(screen.copiedText(), "Vin: 12V\nR1: 1.2K 5%\nR2: 4.7K 5%\nVout: 9.559V\nHi: 9.748V\nLo: 9.359V\n"
                                   "Current: 2.034mA\nPower: 24.407mW\n");
    EXPECT_EQ(screen.copiedTextOf(view("vOutField")), "Vout: 9.559V");
    EXPECT_EQ(screen.copiedTextOf(view("r1Field")), "1.2K 5%");
    EXPECT_EQ(screen.copiedTextOf(view("r2_value")), "4.7K 5%");
    // Views that are no field have no figure of their own.
    EXPECT_EQ(screen.copiedTextOf(view("main")), "");
    EXPECT_EQ(screen.copiedTextOf(view("vOutHi")), "");

    // A readout the screen hides is not copied.
    screen.clearHighsAndLows();
    EXPECT_EQ(screen.copiedText(), "Vin: 12V\nR1: 1.2K 5%\nR2: 4.7K 5%\nVout: 9.559V\n");
}

} // namespace
