/// \file Ranges of R1 + R2 as typed on the best-pairs panel.
#include "calc/parts/RangeText.h"

#include <gtest/gtest.h>

using parts::readSumRange;

TEST(RangeText, ReadsTwoResistancesOrALimitThatStandsForThem)
{
    struct Case { const char* text; float vin, lowest, highest; };
    const Case cases[] = {
        {"20k to 200k", 5, 20000, 200000}, {"20k-200k", 5, 20000, 200000}, {" 4k7..47k ", 5, 4700, 47000},
        {"1,5M to 10M", 5, 1.5e6f, 1e7f},  {"200k to 20k", 5, 200000, 20000}, // reversed: the search says so
        // 5 V at 1 mA is 5 kohm at least, up to ten times that; 5 V at 10 mW, 25 / 0.01 = 2.5 kohm.
        {"1mA", 5, 5000, 50000},           {"250 \u00B5A", 5, 20000, 200000}, {"250uA", 5, 20000, 200000},
        {"0,5A", 5, 10, 100},              {"10mW", 5, 2500, 25000},          {"1W", 10, 100, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto reading = readSumRange(c.text, c.vin);
        // Has to be an ASSERT, since the next lines dereference the range; a failure here also
        // ends the remaining cases.
        ASSERT_TRUE(reading.range) << reading.problem;
        EXPECT_FLOAT_EQ(reading.range->lowestSum, c.lowest);
        EXPECT_FLOAT_EQ(reading.range->highestSum, c.highest);
    }
}

TEST(RangeText, SaysWhyATextIsNoRange)
{
    struct Case { const char* text; const char* problem; };
    // The message quotes the text with its outer blanks trimmed, or just the side at fault when
    // both sides are there. A dash separates even at the start, so -20k has an empty left side,
    // not a negative resistance.
    const Case cases[] = {
        {"", "nothing typed"},
        {"20k", "\u201C20k\u201D: write 20k to 200k, or a limit such as 1mA or 10mW"},
        {"20k to", "\u201C20k to\u201D: write 20k to 200k, or a limit such as 1mA or 10mW"},
        {"20k to  ", "\u201C20k to\u201D: write 20k to 200k, or a limit such as 1mA or 10mW"},
        {"-20k", "\u201C\u201D: nothing typed"},
        {"20k to 2x", "\u201C2x\u201D: \u201Cx\u201D is not a multiplier: use R, k or M"},
        {"20k 1% to 200k", "\u201C20k 1%\u201D: a range has no tolerance"},
        {"0mA", "a limit must be above 0"},
        {"1mV", "\u201C1mV\u201D: write 20k to 200k, or a limit such as 1mA or 10mW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto reading = readSumRange(c.text, 5);
        EXPECT_FALSE(reading.range);
        EXPECT_EQ(reading.problem, c.problem);
    }
}
