#include "calc/ResultText.h"

#include <gtest/gtest.h>

TEST(ResultText, OneShownFigureALineInTheScreensOrder)
{
    struct Case {
        const char* what;
        ShownFigures shown;
        const char* text;
    };
    const Case cases[] = {
        {"the first screen", {.vIn = "Vin: ?", .r1 = "?", .r2 = "?", .vOut = "Vout: ?"}, ""},
        {"Vout solved",
         {.vIn = "Vin: 12V", .r1 = "1.2K 5%", .r2 = "4.7K 5%", .vOut = "Vout: 9.559V", .vOutHi = "Hi: 9.748V",
          .vOutLo = "Lo: 9.359V", .current = "Current: 2.034mA", .power = "Power: 24.407mW"},
         "Vin: 12V\nR1: 1.2K 5%\nR2: 4.7K 5%\nVout: 9.559V\nHi: 9.748V\nLo: 9.359V\nCurrent: 2.034mA\nPower: 24.407mW\n"},
        {"Vin solved: its bounds follow it",
         {.vIn = "Vin: 15.000V", .vInHi = "Hi: 15.600V", .vInLo = "Lo: 14.420V", .r1 = "2.0K 1%", .r2 = "1.0K 1%",
          .vOut = "Vout: 5V", .current = "Current: 5.000mA", .power = "Power: 75.000mW"},
         "Vin: 15.000V\nHi: 15.600V\nLo: 14.420V\nR1: 2.0K 1%\nR2: 1.0K 1%\nVout: 5V\nCurrent: 5.000mA\nPower: 75.000mW\n"},
        {"R2 solved: a computed resistance has no tolerance",
         {.vIn = "Vin: 10V", .r1 = "1.0K 5%", .r2 = "1.000K", .vOut = "Vout: 5V", .current = "Current: 5.000mA",
          .power = "Power: 50.000mW"},
         "Vin: 10V\nR1: 1.0K 5%\nR2: 1.000K\nVout: 5V\nCurrent: 5.000mA\nPower: 50.000mW\n"},
        {"two figures given, nothing computed yet", {.vIn = "Vin: 10V", .r1 = "?", .r2 = "4.7K 5%", .vOut = "Vout: ?"},
         "Vin: 10V\nR2: 4.7K 5%\n"},
        {"not-a-number is shown, so copied", {.vIn = "Vin: nanV", .r1 = "0.0 5%", .r2 = "0.0 5%", .vOut = "Vout: 1V"},
         "Vin: nanV\nR1: 0.0 5%\nR2: 0.0 5%\nVout: 1V\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultText(c.shown), c.text);
    }
}
