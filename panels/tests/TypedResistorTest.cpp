/// \file Resistor values as typed on the picker.
#include "panels/TypedResistor.h"

#include "panels/ResistorTables.h"

#include <gtest/gtest.h>

#include <cfloat>

using panels::readTypedResistor;

// Runs texts through readTypedResistor and checks both outcomes: a value in ohms with an optional
// tolerance row, or a message that says what is wrong with the text. Each case is a row of a
// table, and the second test pins the exact wording of the messages.
TEST(TypedResistor, ReadsTheUsualWaysOfWritingAValueAndItsTolerance)
{
    struct Case {
        const char* text;
        float ohms;
        const char* tolerance; // the row's title; "" when none is typed
    };
    // A multiplier may stand for the point, so "4k7" is 4.7 times 1000, or 4700. Case does not
    // matter, and "m" means mega: "1m5" is 1500000. After a space a tolerance may go without its
    // "%", but glued to the value it needs one, which is how "10k1%" is told from a value like
    // "10k2".
    const Case cases[] = {
        {"220", 220, ""},          {"4.7k", 4700, ""},         {"4k7", 4700, ""},         {"4K7", 4700, ""},
        {"4R7", 4.7f, ""},         {"1M", 1e6f, ""},           {"1m5", 1.5e6f, ""},       {"2.2M", 2.2e6f, ""},
        {"4.", 4, ""},             {".5k", 500, ""},           {"0", 0, ""},              {"10k 1%", 1e4f, "1%"},
        {"10k 5", 1e4f, "5%"},     {" 330  5% ", 330, "5%"},   {"4.7k ", 4700, ""},       {"999.99", 999.99f, ""},
        // The decimal comma, as half of Europe writes it.
        {"4,7k", 4700, ""},        {"1,5M", 1.5e6f, ""},       {"10k 0,1%", 1e4f, "0.1%"},
        // Every tolerance of the wheel, spaced or glued to the value with its "%".
        {"10k2 0.1%", 10200, "0.1%"}, {"10k2 0.25", 10200, "0.25%"}, {"1k 0.5%", 1000, "0.5%"},
        {"4k7 2%", 4700, "2%"},    {"82k 10%", 82000, "10%"},  {"22 20", 22, "20%"},
        {"10k1%", 1e4f, "1%"},     {"10k10%", 1e4f, "10%"},    {"4.7k5%", 4700, "5%"},    {"10k0.1%", 1e4f, "0.1%"},
        // Beyond a float: the largest one, which is beyond every table.
        {"999999999999999999999999999999999999999999M", FLT_MAX, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto reading = readTypedResistor(c.text);
        // The reading is dereferenced below, so a refused text has to end the test here, with its
        // message.
        ASSERT_TRUE(reading.resistor) << reading.problem;
        EXPECT_EQ(reading.problem, "");
        EXPECT_EQ(reading.resistor->ohms, c.ohms);
        // No tolerance typed leaves the row empty, which is not the same as any default row; it is
        // compared as "".
        auto row = reading.resistor->toleranceRow;
        EXPECT_EQ(row ? panels::toleranceRowAt(*row).title : "", std::string(c.tolerance));
    }
}

TEST(TypedResistor, SaysWhyATextIsNoValue)
{
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"", "nothing typed"},
        {" ", "nothing typed"},
        {".", "a point without digits"},
        {"k", "no digits before the multiplier"},
        {"k7", "no digits before the multiplier"},
        {"x", "\u201Cx\u201D is not a digit"},
        {"4.7.1", "two decimal points"},
        {"4k7k", "a second multiplier"},
        {"4k7.1", "a point after the multiplier that stands for it"},
        {"4.7k7", "digits after the multiplier: write 4.7k or 4k7"},
        {"4.7k5", "digits after the multiplier: write 4.7k or 4k7"},
        {"4x", "\u201Cx\u201D is not a multiplier: use R, k or M"},
        {"1e999", "\u201Ce\u201D is not a multiplier: use R, k or M"},
        {"4\u03A9", "\u201C\u03A9\u201D is not a multiplier: use R, k or M"},
        {"-4", "a resistance has no sign"},
        {"-0", "a resistance has no sign"},
        {"4k7 3%", "\u201C3%\u201D is not a tolerance: use 0.1%, 0.25%, 0.5%, 1%, 2%, 5%, 10% or 20%"},
        {"4k7 %", "\u201C%\u201D is not a tolerance: use 0.1%, 0.25%, 0.5%, 1%, 2%, 5%, 10% or 20%"},
        {"4k7 1% 5%", "\u201C1% 5%\u201D is not a tolerance: use 0.1%, 0.25%, 0.5%, 1%, 2%, 5%, 10% or 20%"},
        {"4 k", "\u201Ck\u201D is not a tolerance: use 0.1%, 0.25%, 0.5%, 1%, 2%, 5%, 10% or 20%"},
        {"4k73%", "\u201C73%\u201D is not a tolerance: use 0.1%, 0.25%, 0.5%, 1%, 2%, 5%, 10% or 20%"},
        {"%", "\u201C%\u201D is not a tolerance: use 0.1%, 0.25%, 0.5%, 1%, 2%, 5%, 10% or 20%"},
        {"1%", "no value before the tolerance"},
        {"4.7k%", "\u201C%\u201D is not a tolerance: use 0.1%, 0.25%, 0.5%, 1%, 2%, 5%, 10% or 20%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto reading = readTypedResistor(c.text);
        EXPECT_FALSE(reading.resistor);
        EXPECT_EQ(reading.problem, c.problem);
    }
}
