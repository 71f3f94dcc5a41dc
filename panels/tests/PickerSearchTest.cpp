/// \file The picker's closest-pair search on real and fixture tables, and the closest-row search.
#include "panels/PickerSearch.h"

#include "foundation/tests/FixtureResources.h"
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace panels;

TEST(ClosestPair, OpensTheCommittedTablesOnTheNearestEntry)
{
    struct Case { float value; float tolerance; const char* integer; const char* fraction; };
    const Case cases[] = {
        {1000, 5, "1", ".0"},        // a new resistor: 1000 ohms at 5 %
        {4700, 5, "4", ".7"},
        {4600, 5, "4", ".7"},        // 4.3 K is 300 ohms away, 4.7 K only 100
        {2354, 5, "2", ".4"},
        {999000, 5, "910", ""},
        {56, 5, "56", ""},
        {4700, 1, "4", ".70"},       // E24 value in the 1 % table
        {1234.5f, 1, "1", ".24"},
        {15000000, 1, "15", ".0"},
        {95000000, 1, "95", ".3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("%g ohms at %g %%", c.value, c.tolerance));
        TableChoice choice = openingRule(c.value, c.tolerance);
        ValueTable table = loadValueTable(choice.name);
        ASSERT_FALSE(table.integerList.empty()) << choice.name;
        ClosestPair pair = closestPair(table, c.value, choice.scale);
        const std::string& integer = table.integerList.at(static_cast<size_t>(pair.integerRow));
        EXPECT_EQ(integer, c.integer);
        EXPECT_EQ(table.fractionList(integer).at(static_cast<size_t>(pair.fractionRow)), c.fraction);
    }
}

using ClosestPairFixture = FixtureResources;

TEST_F(ClosestPairFixture, BreaksTiesTowardsTheEarlierPairAndIgnoresFarValues)
{
    // Sorted integer list "1", "2", "10"; every value exact in binary, so the ties are exact.
    writeTable("Ties", "<dict><key>10</key><array><string></string></array>"
                       "<key>1</key><array><string>.0</string><string>.5</string></array>"
                       "<key>2</key><array><string></string></array></dict>");
    ValueTable table = loadValueTable("Ties");
    ASSERT_EQ(table.integerList, (std::vector<std::string>{"1", "2", "10"}));

    struct Case { const char* what; float value; float scale; long integerRow; long fractionRow; };
    const Case cases[] = {
        {"tie within one fraction list", 1.25f, 1, 0, 0},
        {"tie across integers", 1.75f, 1, 0, 1},
        {"tie between 2 and 10: numeric order", 6, 1, 1, 0},
        {"exact hit", 10, 1, 2, 0},
        {"scale applies", 10000, 1000, 2, 0},
        {"just within 100,000,000 of 10", 100000000, 1, 2, 0},
        // In single precision the distance to 10 rounds to exactly 100,000,000: not closer.
        {"exactly 100,000,000 from 10", 100000008, 1, 0, 0},
        {"far beyond every pair", 2e8f, 1, 0, 0},
        {"not a number", NAN, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClosestPair pair = closestPair(table, c.value, c.scale);
        EXPECT_EQ(pair.integerRow, c.integerRow);
        EXPECT_EQ(pair.fractionRow, c.fractionRow);
    }
}

TEST(ClosestPair, AnEmptyTableGivesRowsZero)
{
    ClosestPair pair = closestPair(ValueTable{}, 1000, 1000);
    EXPECT_EQ(pair.integerRow, 0);
    EXPECT_EQ(pair.fractionRow, 0);
}

TEST(IndexOfClosestValue, FindsTheEarliestNearestElement)
{
    struct Case { const char* text; std::vector<std::string> array; long expected; };
    const Case cases[] = {
        {".7", {".3", ".7"}, 1},
        {".50", {".00", ".47", ".51"}, 2},
        {".25", {".0", ".5"}, 0},                   // tie: the earlier wins
        {"30", {"50", "10"}, 0},                    // tie: the earlier index, not the smaller value
        {"4", {"1", "2", "10"}, 1},
        {"", {"3", ".0", ".5"}, 1},                 // no number reads as 0
        {"x", {}, 0},
        {"0", {"30000000", "25000000"}, 0},         // nothing within 20,000,000
        {"0", {"30000000", "19999990"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(indexOfClosestValue(c.text, c.array), c.expected);
    }
}
