/*
 * Compares the strings made by two plain functions with literals, so no screen or layout is
 * loaded. The first test hands resultText a set of label texts and expects one newline-ended line
 * for each figure that has something to show. The second hands bareNumber one label text and
 * expects just its number, or an empty string when there is none to take. Both are tables of cases
 * run in a loop, so a new rule needs only a new row.
 */
#include "calc/ResultText.h"

#include <gtest/gtest.h>

TEST(ResultText, OneShownFigureALineInTheScreensOrder)
{
    struct Case {
        const char* what;
        // Fields a case does not name stay empty, and an empty figure gives no line, just like one
        // that still holds a question mark. R1 and R2 hold bare values, so their captions are
        // expected from resultText.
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
        {"the strip's figures after the rest",
         {.vIn = "Vin: 10V", .r1 = "1.500K", .r2 = "1.0K 5%", .vOut = "Vout: 4V", .current = "Current: 4.000mA",
          .power = "Power: 40.000mW", .more = {"R1 \u2264 25.263mW", "", "Standard R1, 5%: 1.5K 5% 4.000V  +0.000%"}},
         "Vin: 10V\nR1: 1.500K\nR2: 1.0K 5%\nVout: 4V\nCurrent: 4.000mA\nPower: 40.000mW\nR1 \u2264 25.263mW\n"
         "Standard R1, 5%: 1.5K 5% 4.000V  +0.000%\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultText(c.shown), c.text);
    }
}

// What pastes into a spreadsheet: volts and ohms, without caption, unit prefix or tolerance.
TEST(ResultText, TheBareNumberOfAField)
{
    // The prefix is multiplied out and the tolerance dropped: 4.7K 5% is 4.7 × 1000 = 4700.
    // Trailing zeros go too, so -0.500 becomes -0.5. Text that is a number only in part, such as
    // 1x2, gives nothing rather than 1.
    const std::pair<const char*, const char*> cases[] = {
        {"Vout: 8.163V", "8.163"}, {"Vin: 12V", "12"},           {"Vin: -0.500V", "-0.5"},
        {"4.7K 5%", "4700"},       {"1.500K", "1500"},           {"1.2M 1%", "1200000"},
        {"220 5%", "220"},         {"0.0 5%", "0"},              {"10.0K 1%", "10000"},
        {"Vin: infV", "inf"},      {"Vout: ?", ""},              {"?", ""},
        {"", ""},                  {"Vout: V", ""},              {"Vin: 1x2V", ""},
    };
    for (const auto& [shown, bare] : cases)
        EXPECT_EQ(bareNumber(shown), bare) << shown;
}
