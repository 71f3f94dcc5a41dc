/// \file Every value of every packaged table at every tolerance, and computed values, show their own digits.
#include "scene/tests/ColourNames.h"
#include "calc/ValueText.h"
#include "panels/ResistorTables.h"
#include "scene/ResistorModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const char* const digitNames[] = {"black", "brown", "red",    "orange", "yellow",
                                  "green", "blue",  "violet", "grey",   "white"};

// The significant-digit and multiplier bands, as names.
std::string digitBands(const ResistorModel& model, int significant)
{
    std::string text;
    for (int band = 1; band <= significant + 1; ++band)
        text += (band > 1 ? " " : "") + colourName(model.bandColour(band));
    return text;
}

// What the colour code says for the decimal `digits` (no point, no leading zero) of a value
// with `integerDigits` digits before its point: the first `significant` digits, then the
// multiplier. Empty when the decimal needs more digits than the bands hold.
std::string expectedBands(std::string digits, int integerDigits, int significant)
{
    digits.resize(std::max<size_t>(digits.size(), size_t(significant)), '0');
    if (digits.find_first_not_of('0', size_t(significant)) != std::string::npos)
        return {};
    std::string text;
    for (int k = 0; k < significant; ++k)
        text += std::string(digitNames[digits[size_t(k)] - '0']) + " ";
    const int exponent = integerDigits - significant;
    return text + (exponent == -2 ? "silver" : exponent == -1 ? "gold" : digitNames[exponent]);
}

} // namespace

// A table value takes the road the program gives it: the picker's label text, read back by the
// solver, passed to the model. A float is seldom the decimal it stands for (17.8 is
// 17.799999237), yet the bands must read 17.8, not 17.7.
TEST(StandardValueBands, EveryTableValueShowsItsOwnDigits)
{
    const int magnitudeDigits[] = {0, 3, 6};
    const auto tolerances = panels::toleranceRows();
    for (int32_t magnitudeRow = 0; magnitudeRow < 3; ++magnitudeRow) {
        for (int32_t toleranceRow = 0; toleranceRow < int32_t(tolerances.size()); ++toleranceRow) {
            const std::string name = panels::rowRule(magnitudeRow, toleranceRow);
            const panels::ValueTable table = panels::loadValueTable(name);
            ASSERT_FALSE(table.integerList.empty()) << name;
            const float percent = tolerances[size_t(toleranceRow)].percent;
            const int significant = percent <= 2 ? 3 : 2; // IEC 60062
            for (const auto& integer : table.integerList) {
                for (const auto& fraction : table.fractionList(integer)) {
                    const std::string label = panels::valueText(integer, fraction, magnitudeRow, toleranceRow);
                    SCOPED_TRACE(name + ": " + label);
                    std::string digits = integer + fraction;
                    digits.erase(0, digits.find_first_not_of("0."));
                    std::erase(digits, '.');
                    const std::string expected =
                        expectedBands(digits, int(integer.size()) + magnitudeDigits[magnitudeRow], significant);
                    ASSERT_FALSE(expected.empty()) << "has more digits than its bands";
                    ResistorModel model(0, 0, 0);
                    model.setTolerance(percent);
                    model.setValue(getResistorValue(label));
                    EXPECT_EQ(digitBands(model, significant), expected);
                }
            }
        }
    }
}

// Computed values are printed with three decimals; what the label shows, the bands show.
TEST(StandardValueBands, ComputedValuesShowTheirPrintedDigits)
{
    struct Case {
        float ohms;
        bool fivePercent;
        const char* label;
        const char* expected;
    };
    const Case cases[] = {
        {8999.996f, true, "9.000K", "white black red"},
        {8999.996f, false, "9.000K", "white black black brown"},
        {17.8f, false, "17.800", "brown violet grey gold"},
        {4699.9995f, true, "4.700K", "yellow violet red"},
        {0.33f, false, "0.330", "orange orange black lightblue"},
        {56395297.0f, false, "56.395M", "green blue orange green"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(resistanceText(c.ohms), c.label);
        ResistorModel model(0, 0, 0);
        model.setToleranceBand(c.fivePercent);
        model.setValue(c.ohms);
        EXPECT_EQ(digitBands(model, c.fivePercent ? 2 : 3), c.expected);
    }
}
