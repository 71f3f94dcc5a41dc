/// \file Resistor values as typed on the picker.
#include "panels/TypedResistor.h"

#include <gtest/gtest.h>

using panels::readTypedResistor;

TEST(TypedResistor, ReadsTheUsualWaysOfWritingAValueAndItsTolerance)
{
    struct Case {
        const char* text;
        float ohms;
        float tolerance; // 0: none typed
    };
    const Case cases[] = {
        {"220", 220, 0},        {"4.7k", 4700, 0},      {"4k7", 4700, 0},      {"4K7", 4700, 0},
        {"4R7", 4.7f, 0},       {"1M", 1e6f, 0},        {"1m5", 1.5e6f, 0},    {"2.2M", 2.2e6f, 0},
        {"4.", 4, 0},           {".5k", 500, 0},        {"0", 0, 0},           {"10k 1%", 1e4f, 1},
        {"10k 5", 1e4f, 5},     {" 330  5% ", 330, 5},  {"4.7k ", 4700, 0},    {"999.99", 999.99f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto typed = readTypedResistor(c.text);
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->ohms, c.ohms);
        EXPECT_EQ(typed->tolerance.value_or(0), c.tolerance);
    }
}

TEST(TypedResistor, ReadsNothingFromWhatIsNoValue)
{
    for (const char* text : {"", " ", ".", "k", "k7", "4.7.1", "4k7k", "4.7k7", "4x", "-4", "4k7 2%", "4k7 %",
                             "4k7 1% 5%", "1%", "4 k"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readTypedResistor(text));
    }
}
