/// \file The table rules, loading of fixture tables, and the contents of the six committed tables.
#include "panels/ResistorTables.h"

#include "foundation/tests/FixtureResources.h"
#include "foundation/Bundle.h"
#include "foundation/PropertyList.h"
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace panels;
using foundation::floatValue;

TEST(OpeningRule, ChoosesTheTableByValueAndTolerance)
{
    struct Case { float value; float tolerance; const char* name; float scale; int32_t magnitudeRow; int32_t toleranceRow; };
    const Case cases[] = {
        {999.99f, 5, "Resistors_OHM_5P", 1, 0, 1},
        {1000, 5, "Resistors_K_5P", 1000, 1, 1},
        {999999, 5, "Resistors_K_5P", 1000, 1, 1},
        {1000000, 5, "Resistors_M_5P", 1000000, 2, 1},
        {NAN, 5, "Resistors_M_5P", 1000000, 2, 1},
        {INFINITY, 1, "Resistors_M_1P", 1000000, 2, 0},
        {0, 1, "Resistors_OHM_1P", 1, 0, 0},
        {-5, 1, "Resistors_OHM_1P", 1, 0, 0},
        {4700, 1, "Resistors_K_1P", 1000, 1, 0},
        {4700, 4.99f, "Resistors_K_1P", 1000, 1, 0},
        {4700, 10, "Resistors_K_1P", 1000, 1, 0},
        {4700, 5.0001f, "Resistors_K_1P", 1000, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("v %g, t %g", c.value, c.tolerance));
        TableChoice choice = openingRule(c.value, c.tolerance);
        EXPECT_EQ(choice.name, c.name);
        EXPECT_EQ(choice.scale, c.scale);
        EXPECT_EQ(choice.magnitudeRow, c.magnitudeRow);
        EXPECT_EQ(choice.toleranceRow, c.toleranceRow);
    }
}

TEST(RowRule, ChoosesTheTableByWheelRows)
{
    struct Case { int32_t magnitudeRow; int32_t toleranceRow; const char* name; };
    const Case cases[] = {
        {0, 0, "Resistors_OHM_1P"}, {0, 1, "Resistors_OHM_5P"}, {1, 0, "Resistors_K_1P"},
        {1, 1, "Resistors_K_5P"}, {2, 0, "Resistors_M_1P"}, {2, 1, "Resistors_M_5P"},
        {7, 3, "Resistors_M_5P"}, {-1, -1, "Resistors_M_5P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("rows %d, %d", c.magnitudeRow, c.toleranceRow));
        EXPECT_EQ(rowRule(c.magnitudeRow, c.toleranceRow), c.name);
    }
}

TEST(ValueText, JoinsTheStringsThenTheMagnitudeAndTolerance)
{
    EXPECT_EQ(valueText("4", ".7", 1, 1), "4.7K 5%");
    EXPECT_EQ(valueText("4", ".7", 0, 0), "4.7 1%");
    EXPECT_EQ(valueText("100", "", 2, 0), "100M 1%");
    EXPECT_EQ(valueText("1", ".00", 7, 3), "1.00M 5%");
}

TEST(CompareIntegerKeys, SortsDigitStringsNumericallyAndNeverTies)
{
    std::vector<std::string> keys = {"1", "10", "2", "100", "47", "9"};
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return compareIntegerKeys(a, b) < 0; });
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "9", "10", "47", "100"}));
    EXPECT_LT(compareIntegerKeys("9", "10"), 0);
    EXPECT_NE(compareIntegerKeys("01", "1"), 0);
    EXPECT_NE(compareIntegerKeys("a", "A"), 0);
    EXPECT_EQ(compareIntegerKeys("47", "47"), 0);
}

// IEC 60063.
const int E24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
const int E96[] = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143, 147, 150, 154, 158,
    162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255,
    261, 267, 274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412,
    422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976,
};

// The values of a table, in hundredths of its unit, ascending: E24 (with E96 for 1 %) over
// `decades` decades from 1.
std::vector<long> seriesInHundredths(bool onePercent, int decades)
{
    std::set<long> mantissas; // three significant digits: 4.7 is 470
    for (int value : E24)
        mantissas.insert(value * 10);
    if (onePercent)
        mantissas.insert(std::begin(E96), std::end(E96));
    std::vector<long> values;
    for (long scale = 1; decades > 0; --decades, scale *= 10) {
        for (long mantissa : mantissas)
            values.push_back(mantissa * scale);
    }
    return values;
}

// Decimal digits only, read as an integer; -1 for anything else.
long digitsValue(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    return std::stol(std::string(text));
}

TEST(ValueTables, TheCommittedTablesHoldExactlyTheirSeries)
{
    struct Case { const char* name; bool onePercent; int decades; size_t count; };
    const Case cases[] = {
        {"Resistors_OHM_5P", false, 3, 72}, {"Resistors_K_5P", false, 3, 72}, {"Resistors_M_5P", false, 2, 48},
        {"Resistors_OHM_1P", true, 3, 342}, {"Resistors_K_1P", true, 3, 342}, {"Resistors_M_1P", true, 2, 228},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = foundation::Bundle::mainBundle().pathForResource(c.name, "plist");
        ASSERT_TRUE(path);
        auto read = foundation::readPropertyList(*path);
        ASSERT_TRUE(read.value) << read.error;
        ASSERT_EQ(read.value->type, foundation::PropertyList::Type::Dictionary);

        std::vector<long> found;
        for (const auto& [key, entry] : read.value->dictionary) {
            long integer = digitsValue(key);
            ASSERT_GE(integer, 1) << "key " << key;
            // Decimals shown: 5 % one below 10; 1 % two below 10 and one below 100.
            size_t decimals = integer >= 100 ? 0 : integer >= 10 ? (c.onePercent ? 1 : 0) : (c.onePercent ? 2 : 1);
            long previous = -1;
            ASSERT_EQ(entry.type, foundation::PropertyList::Type::Array);
            for (const auto& item : entry.array) {
                const std::string& fraction = item.string;
                SCOPED_TRACE(key + fraction);
                ASSERT_EQ(item.type, foundation::PropertyList::Type::String);
                long hundredths = integer * 100;
                if (decimals == 0) {
                    ASSERT_EQ(fraction, "");
                } else {
                    ASSERT_EQ(fraction.size(), decimals + 1);
                    ASSERT_EQ(fraction[0], '.');
                    long digits = digitsValue(fraction.substr(1));
                    ASSERT_GE(digits, 0);
                    hundredths += decimals == 1 ? digits * 10 : digits;
                }
                EXPECT_GT(hundredths, previous) << "fractions out of order";
                previous = hundredths;
                // Joined, the two texts read back as the value: what the main screen parses.
                EXPECT_EQ(floatValue(key + fraction), static_cast<float>(hundredths) / 100.0f);
                found.push_back(hundredths);
            }
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, seriesInHundredths(c.onePercent, c.decades));
        EXPECT_EQ(found.size(), c.count);

        ValueTable table = loadValueTable(c.name);
        EXPECT_EQ(table.integerList.size(), read.value->dictionary.size());
        EXPECT_TRUE(std::is_sorted(table.integerList.begin(), table.integerList.end(),
                                   [](const auto& a, const auto& b) { return floatValue(a) < floatValue(b); }));
    }
}

using TableLoading = FixtureResources;

TEST_F(TableLoading, SortsTheKeysNumericallyAndKeepsFractionOrder)
{
    writeTable("Fixture", "<dict><key>1</key><array><string>.5</string></array>"
                          "<key>10</key><array><string>.5</string><string>.2</string></array>"
                          "<key>2</key><array><string></string></array>"
                          "<key>100</key><array><string></string></array></dict>");
    ValueTable table = loadValueTable("Fixture");
    EXPECT_EQ(table.integerList, (std::vector<std::string>{"1", "2", "10", "100"}));
    EXPECT_EQ(table.fractionList("10"), (std::vector<std::string>{".5", ".2"}));
    EXPECT_EQ(table.fractionList("2"), (std::vector<std::string>{""}));
    EXPECT_TRUE(table.fractionList("3").empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TableLoading, AMissingTableIsEmptyAndSilent)
{
    ValueTable table = loadValueTable("Resistors_K_5P");
    EXPECT_TRUE(table.dictionary.empty());
    EXPECT_TRUE(table.integerList.empty());
    EXPECT_TRUE(table.fractionList("1").empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TableLoading, AMalformedTableIsEmptyAndLoggedOnceByName)
{
    struct Case { const char* what; const char* body; const char* problem; };
    const Case cases[] = {
        {"root array", "<array><string>1</string></array>", "the root is not a dictionary but an array"},
        {"entry a string", "<dict><key>1</key><string>.5</string></dict>", "key \"1\" is not an array but a string"},
        {"item a number", "<dict><key>4</key><array><string>.3</string><real>0.7</real></array></dict>",
         "item 1 of key \"4\" is not a string but a real"},
        {"empty fraction list", "<dict><key>1</key><array/></dict>", "key \"1\" is an empty array"},
        {"not XML", "<dict><key>1</key>", "not a property list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        writeTable("Broken", c.body);
        ValueTable table = loadValueTable("Broken");
        EXPECT_TRUE(table.dictionary.empty());
        EXPECT_TRUE(table.integerList.empty());
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_TRUE(foundation::contains(logLines[0], "Broken.plist")) << logLines[0];
        EXPECT_TRUE(foundation::contains(logLines[0], c.problem)) << logLines[0];
    }
}
