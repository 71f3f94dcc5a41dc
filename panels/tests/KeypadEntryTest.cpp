/// \file The keypad's key rules, trailing-zero rule and Done text, from tables of cases.
#include "panels/KeypadEntry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace panels;

namespace {
constexpr long point = 10;
constexpr long clear = 11;
} // namespace

TEST(KeypadEntry, FollowsTheKeyTransitionTable)
{
    struct Case {
        const char* name;
        std::vector<long> keys;
        const char* display;
        bool firstCharacter;
        bool decimalPointUsed;
    };
    // Every case starts from the layout's display text "0.0".
    const Case cases[] = {
        {"nothing typed", {}, "0.0", true, false},
        {"0 first is ignored", {0}, "0.0", true, false},
        {"first digit replaces", {7}, "7", false, false},
        {"highest digit", {9}, "9", false, false},
        {"point first replaces", {point}, ".", false, true},
        {"0 then 5", {0, 5}, "5", false, false},
        {"0 then point", {0, point}, ".", false, true},
        {"digits append", {4, 0, 2}, "402", false, false},
        {"point appends", {4, point}, "4.", false, true},
        {"fraction digits append", {4, point, 0, 5}, "4.05", false, true},
        {"second point ignored", {1, point, 2, point, 3}, "1.23", false, true},
        {"clear at start", {clear}, "0", true, false},
        {"clear in the integer", {4, clear}, "0", true, false},
        {"clear in the fraction", {4, point, 2, clear}, "0", true, false},
        {"digit after clear", {4, clear, 7}, "7", false, false},
        {"0 after clear", {4, clear, 0}, "0", true, false},
        {"point after clear", {4, point, clear, point}, ".", false, true},
        {"tags above 11 do nothing", {12, 4, 99}, "4", false, false},
        {"negative tags do nothing", {-1, 4, -7}, "4", false, false},
        {"no digit limit", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, "999999999999", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeypadEntry entry("0.0");
        for (long key : c.keys)
            entry.press(key);
        EXPECT_EQ(entry.display(), c.display);
        EXPECT_EQ(entry.firstCharacter(), c.firstCharacter);
        EXPECT_EQ(entry.decimalPointUsed(), c.decimalPointUsed);
    }
}

TEST(StripTrailingZeroes, RemovesTheZerosEndingTheFraction)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"5.000", "5"}, {"5.", "5"}, {"12.0", "12"}, {"0.50", "0.5"}, {"5.05", "5.05"}, {".5", ".5"},
        {"10", "10"}, {"100", "100"}, {".", ""}, {".00", ""}, {"", ""}, {"0.0", "0"}, {"100.100", "100.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StripTrailingZeroes(c.text), c.expected);
    }
}

TEST(KeypadDoneText, NamesTheVoltageAndAppendsVolts)
{
    struct Case { const char* name; const char* display; const char* expected; };
    const Case cases[] = {
        {"Vin", "5.000", "Vin: 5V"}, {"Vout", "3.30", "Vout: 3.3V"}, {"Vin", ".5", "Vin: .5V"},
        {"Vin", ".", "Vin: V"}, {"Vin", "5.", "Vin: 5V"}, {"Vin", "2.50", "Vin: 2.5V"}, {"Vout", "100", "Vout: 100V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.display);
        EXPECT_EQ(keypadDoneText(c.name, c.display), c.expected);
    }
}
