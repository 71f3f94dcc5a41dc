/// \file Reading figures back from label texts, and the text forms of resistances, currents and
/// powers, from tables of cases.
#include "calc/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The number must lead the text: "R1: 4.7K" reads as 0, as do "?" and the empty text. The suffix
// counts only when it directly follows the number, is a capital, and is the first: "4.7 1%" stays
// 4.7, "4.7k" ignores its k, and "1MK" is a million.
TEST(GetResistorValue, ReadsTheLeadingNumberTimesTheSuffix)
{
    struct Case { const char* text; float ohms; };
    const Case cases[] = {
        {"4.7K 5%", 4700.0f}, {"1.000M", 1000000.0f}, {"470.000", 470.0f}, {"2.200K", 2200.0f}, {"?", 0.0f},
        {"4.7 1%", 4.7f}, {"1MK", 1000000.0f}, {"R1: 4.7K", 0.0f}, {"4.7k", 4.7f}, {"", 0.0f},
        {"-2350.000", -2350.0f}, {"97.6K 1%", 97600.0f},
        // Every tolerance the picker writes leaves the number and its suffix as they read.
        {"10.2K 0.1%", 10200.0f}, {"1.00M 0.25%", 1000000.0f}, {"98.8M 0.5%", 98800000.0f}, {"4.70 2%", 4.7f},
        {"82K 10%", 82000.0f}, {"22 20%", 22.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Compared exactly, with no tolerance, so scaling by the suffix must land on the very
        // float the literal gives.
        EXPECT_EQ(getResistorValue(c.text), c.ohms);
    }
}

// Unlike a resistor's text, the number here stands after a name. With no digits between name and
// unit, as in "Vin: V", the reading is 0.
TEST(MyFloatValue, DropsTheNameAndTheUnit)
{
    struct Case { const char* text; float volts; };
    const Case cases[] = {
        {"Vin: 5V", 5.0f}, {"Vout: 2.500V", 2.5f}, {"Vin: .5V", 0.5f}, {"Vin: V", 0.0f}, {"Vin: ?", 0.0f},
        {"", 0.0f}, {"Vin: -3.25V", -3.25f}, {"Vin: 2354V", 2354.0f}, {"Vout: 5.000V", 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(myFloatValue(c.text), c.volts);
    }
}

// The suffix goes by the value before rounding: 999.9995 is under 1000, so it prints as
// "1000.000", not "1.000K". Negative values lie below both thresholds and stay bare.
TEST(ResistanceText, ChoosesTheSuffixBySize)
{
    struct Case { float ohms; const char* text; };
    const Case cases[] = {
        {1000.0f, "1.000K"}, {1000000.0f, "1.000M"}, {-2350.0f, "-2350.000"}, {0.0f, "0.000"},
        {999.9995f, "1000.000"}, {4700.0f, "4.700K"}, {999999.0f, "999.999K"}, {47.5f, "47.500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(resistanceText(c.ohms), c.text);
    }
    // Infinity passes the largest threshold and stays infinite when scaled; NaN fails every
    // ordered comparison, so it gets no suffix.
    EXPECT_EQ(resistanceText(std::numeric_limits<float>::infinity()), "infM");
    EXPECT_EQ(resistanceText(std::nanf("")), "nan");
}

// The current is shown without its sign, while the power keeps that of vin. At -10 V over 9400
// ohms, the power of -0.010638 W counts as smaller than any threshold and so prints in microwatts.
TEST(CurrentAndPowerText, ChooseTheUnitPrefixBySize)
{
    struct Case { float vin, r1, r2; const char* current; const char* power; };
    const Case cases[] = {
        {10, 4700, 4700, "Current: 1.064mA", "Power: 10.638mW"},
        {1, 0.5f, 0.5f, "Current: 1.000A", "Power: 1.000W"},
        {0.5f, 500, 500, "Current: 500.000\u00B5A", "Power: 250.000\u00B5W"},
        {0, 1000, 1000, "Current: 0.000\u00B5A", "Power: 0.000\u00B5W"},
        {-10, 4700, 4700, "Current: 1.064mA", "Power: -10638.298\u00B5W"},
        {5, -10000, 5000, "Current: 1.000mA", "Power: 5.000mW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(currentText(c.vin, c.r1, c.r2), c.current);
        EXPECT_EQ(powerText(c.vin, c.r1, c.r2), c.power);
    }
}

TEST(CurrentText, TheFloatNearestAMilliampereIsNotBelowTheDoubleThreshold)
{
    // 1 V across 1000 ohms is the float nearest 0.001, which lies above the double 0.001.
    ASSERT_GE(static_cast<double>(1.0f / 1000.0f), 0.001);
    // Taken as below the threshold, the same current would be written in microamperes.
    EXPECT_EQ(currentText(1, 500, 500), "Current: 1.000mA");
}

// Zero total resistance is not special: 5/0 is infinite and 0/0 is NaN, and both must end at the
// bare unit, whereas a true zero current gets the micro prefix.
TEST(CurrentAndPowerText, FormatADivisionByZeroLikeAnyValue)
{
    EXPECT_EQ(currentText(5, 0, 0), "Current: infA");
    EXPECT_EQ(currentText(0, 0, 0), "Current: nanA");
    EXPECT_EQ(powerText(0, 0, 0), "Power: nanW");
}
