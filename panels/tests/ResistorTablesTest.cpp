/// \file The table rules, loading of fixture tables, and the contents of the committed tables.
#include "panels/ResistorTables.h"

#include "foundation/tests/FixtureResources.h"
#include "foundation/Bundle.h"
#include "foundation/PropertyList.h"
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <string_view>
#include <vector>

using namespace panels;
using foundation::floatValue;

// Checks the rules that pick a resistor table, the helpers for text and keys, the loader, and last
// the committed tables themselves. The expected contents are worked out apart from the tables:
// mantissasOf builds one decade of a series, seriesInHundredths repeats it over the decades, and
// the result is compared with what is read from the property list. Values are compared as whole
// hundredths of a table's unit, so no rounding enters the comparison of series. The TableLoading
// tests write small tables of their own and watch logLines for what the loader reports.
TEST(OpeningRule, ChoosesTheTableByValueAndTolerance)
{
    // Tolerance rows do not ascend by tolerance: 1% and 5% are rows 0 and 1, and 0.1%, 0.25%,
    // 0.5%, 2%, 10% and 20% follow as rows 2 to 7.
    struct Case { float value; float tolerance; const char* name; float scale; int32_t magnitudeRow; int32_t toleranceRow; };
    // A limit belongs to the table above it: 999.99 is still in ohms, 1000 opens K and 1000000
    // opens M. Zero and negative values open the ohm table, while NAN lands in M with the largest
    // values. A tolerance must match a row exactly; 4.99, 5.0001 and 3 match none and open the 1%
    // table.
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
        {4700, 5.0001f, "Resistors_K_1P", 1000, 1, 0},
        {4700, 3, "Resistors_K_1P", 1000, 1, 0},
        // Each tolerance of the wheel opens its own row; the finest three share E192.
        {4700, 0.1f, "Resistors_K_E192", 1000, 1, 2},
        {47, 0.25f, "Resistors_OHM_E192", 1, 0, 3},
        {4.7e6f, 0.5f, "Resistors_M_E192", 1000000, 2, 4},
        {4700, 2, "Resistors_K_E48", 1000, 1, 5},
        {4700, 10, "Resistors_K_E12", 1000, 1, 6},
        {4700, 20, "Resistors_K_E6", 1000, 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("v %g, t %g", c.value, c.tolerance));
        TableChoice choice = openingRule(c.value, c.tolerance);
        EXPECT_EQ(choice.name, c.name);
        // Exact comparison is sound here, since 1, 1000 and 1000000 all have exact float values.
        EXPECT_EQ(choice.scale, c.scale);
        EXPECT_EQ(choice.magnitudeRow, c.magnitudeRow);
        EXPECT_EQ(choice.toleranceRow, c.toleranceRow);
    }
}

TEST(RowRule, ChoosesTheTableByWheelRows)
{
    struct Case { int32_t magnitudeRow; int32_t toleranceRow; const char* name; };
    // Rows outside the wheels are answered too: an unknown magnitude row gives M and an unknown
    // tolerance row gives 5P, so both {7, 8} and {-1, -1} give Resistors_M_5P. This differs from
    // openingRule, where an unmatched tolerance gives 1P.
    const Case cases[] = {
        {0, 0, "Resistors_OHM_1P"}, {0, 1, "Resistors_OHM_5P"}, {1, 0, "Resistors_K_1P"},
        {1, 1, "Resistors_K_5P"}, {2, 0, "Resistors_M_1P"}, {2, 1, "Resistors_M_5P"},
        {7, 8, "Resistors_M_5P"}, {-1, -1, "Resistors_M_5P"}, {0, 2, "Resistors_OHM_E192"},
        {1, 4, "Resistors_K_E192"}, {1, 5, "Resistors_K_E48"}, {2, 6, "Resistors_M_E12"}, {1, 7, "Resistors_K_E6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("rows %d, %d", c.magnitudeRow, c.toleranceRow));
        EXPECT_EQ(rowRule(c.magnitudeRow, c.toleranceRow), c.name);
    }
}

TEST(ValueText, JoinsTheStringsThenTheMagnitudeAndTolerance)
{
    // The two strings are joined as they stand, so ".00" keeps its zeros. Magnitude row 0 adds no
    // letter, which is why 4.7 ohms at row 0 reads "4.7 1%".
    EXPECT_EQ(valueText("4", ".7", 1, 1), "4.7K 5%");
    EXPECT_EQ(valueText("4", ".7", 0, 0), "4.7 1%");
    EXPECT_EQ(valueText("100", "", 2, 0), "100M 1%");
    // Rows off the end read as M and 5%, in step with rowRule. Each row falls back by itself: with
    // rows 7 and 3 the magnitude becomes M but the tolerance stays 0.25%.
    EXPECT_EQ(valueText("1", ".00", 7, 8), "1.00M 5%");
    EXPECT_EQ(valueText("10", ".2", 1, 2), "10.2K 0.1%");
    EXPECT_EQ(valueText("1", ".00", 7, 3), "1.00M 0.25%");
    EXPECT_EQ(valueText("22", "", 0, 7), "22 20%");
}

TEST(CompareIntegerKeys, SortsDigitStringsNumericallyAndNeverTies)
{
    // Sorted as plain text these would come out as 1, 10, 100, 2, 47, 9, so the expected order can
    // only come from comparing them as numbers.
    std::vector<std::string> keys = {"1", "10", "2", "100", "47", "9"};
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return compareIntegerKeys(a, b) < 0; });
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "9", "10", "47", "100"}));
    EXPECT_LT(compareIntegerKeys("9", "10"), 0);
    // Keys of equal number but different text must still rank apart, so that the order of two
    // distinct keys is settled. Only identical strings compare as 0.
    EXPECT_NE(compareIntegerKeys("01", "1"), 0);
    EXPECT_NE(compareIntegerKeys("a", "A"), 0);
    EXPECT_EQ(compareIntegerKeys("47", "47"), 0);
}

// IEC 60063.
const int E24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
// Order and completeness matter, because E48 is taken from this list by position: 100, 105, 110
// and so on.
const int E96[] = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143, 147, 150, 154, 158,
    162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255,
    261, 267, 274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412,
    422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976,
};

// E192 by its closed form, 10^(n/192) to three digits, with the one value IEC 60063 sets apart
// (920 where the form gives 919).
std::vector<int> e192()
{
    std::vector<int> values;
    // The divisor is 192.0 because integer division would make each exponent 0. For n = 1 the form
    // gives about 101.2, which rounds to 101.
    for (int n = 0; n < 192; ++n)
        values.push_back(static_cast<int>(std::lround(100 * std::pow(10.0, n / 192.0))));
    // The index is n itself: 10^(185/192) is about 9.195, which rounds to 919 as a three-digit
    // mantissa.
    values[185] = 920;
    return values;
}

// Every `step`th value of `series`: E48 of E96, E12 and E6 of E24.
std::vector<int> everyNth(std::span<const int> series, size_t step)
{
    std::vector<int> values;
    // Counting starts at the first value, so the decade's 10 or 100 is kept. A step of 4 over E24
    // gives 10, 15, 22, 33, 47, 68.
    for (size_t i = 0; i < series.size(); i += step)
        values.push_back(series[i]);
    return values;
}

// What each table suffix holds, as three-digit mantissas (4.7 is 470): the tolerance's own
// series and E24, which is sold at every tolerance.
std::set<long> mantissasOf(std::string_view suffix)
{
    // E24 is listed with two digits and has to be scaled before it can be merged with the
    // three-digit series: 47 becomes 470, next to 475 of E96.
    std::vector<int> e24(std::begin(E24), std::end(E24));
    for (int& value : e24)
        value *= 10;
    // Any suffix not named here, "5P" among them, gets plain E24. E12 and E6 are drawn from the
    // scaled copy, so they already have three digits.
    std::vector<int> own = suffix == "1P"   ? std::vector<int>(std::begin(E96), std::end(E96))
                           : suffix == "E192" ? e192()
                           : suffix == "E48"  ? everyNth(E96, 2)
                           : suffix == "E12"  ? everyNth(e24, 2)
                           : suffix == "E6"   ? everyNth(e24, 4)
                                              : e24;
    // A set both sorts the values and drops those that two series share, such as 100 and 750,
    // which are in E96 and in E24.
    std::set<long> mantissas(own.begin(), own.end());
    // E12 and E6 are parts of E24; adding the whole of it would turn both into E24.
    if (suffix != "E12" && suffix != "E6")
        mantissas.insert(e24.begin(), e24.end());
    return mantissas;
}

// The values of a table, in hundredths of its unit, ascending, over `decades` decades from 1.
std::vector<long> seriesInHundredths(std::string_view suffix, int decades)
{
    const std::set<long> mantissas = mantissasOf(suffix);
    std::vector<long> values;
    // A mantissa is already a value in hundredths for the first decade: 470 is 4.70, then 4700 is
    // 47 and 47000 is 470. The result ascends without a sort, because every mantissa is below
    // 1000, where the next decade begins.
    for (long scale = 1; decades > 0; --decades, scale *= 10) {
        for (long mantissa : mantissas)
            values.push_back(mantissa * scale);
    }
    return values;
}

// Decimal digits only, read as an integer; -1 for anything else.
long digitsValue(std::string_view text)
{
    // std::stol alone would accept a sign, leading blanks and trailing letters, so the text is
    // checked before it is converted.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    return std::stol(std::string(text));
}

TEST(ValueTables, TheCommittedTablesHoldExactlyTheirSeries)
{
    // Two significant digits at 5 % and coarser, three at 2 % and finer.
    struct Case { const char* suffix; int digits; size_t valuesPerDecade; };
    // The counts allow for shared values. For 1P, 96 values of E96 and 24 of E24 have six in
    // common (100, 110, 130, 150, 200, 750), which leaves 114.
    const Case cases[] = {
        {"5P", 2, 24}, {"1P", 3, 114}, {"E192", 3, 205}, {"E48", 3, 69}, {"E12", 2, 12}, {"E6", 2, 6},
    };
    struct Magnitude { const char* name; int decades; };
    // The M tables stop after two decades, below 100M.
    const Magnitude magnitudes[] = {{"OHM", 3}, {"K", 3}, {"M", 2}};
    for (const auto& [magnitude, decades] : magnitudes) {
        for (const auto& c : cases) {
            const std::string name = std::string("Resistors_") + magnitude + "_" + c.suffix;
            SCOPED_TRACE(name);
            const bool threeDigits = c.digits == 3;
            auto path = foundation::Bundle::mainBundle().pathForResource(name, "plist");
            // ASSERT ends the whole test here, not just this table, because the path is
            // dereferenced next.
            ASSERT_TRUE(path);
            auto read = foundation::readPropertyList(*path);
            ASSERT_TRUE(read.value) << read.error;
            ASSERT_EQ(read.value->type, foundation::PropertyList::Type::Dictionary);

            std::vector<long> found;
            for (const auto& [key, entry] : read.value->dictionary) {
                long integer = digitsValue(key);
                // Refuses both the -1 of a key that is no number and a key of 0, since each table
                // starts at 1 of its unit.
                ASSERT_GE(integer, 1) << "key " << key;
                // Decimals shown: two digits one below 10; three digits two below 10 and one below 100.
                size_t decimals = integer >= 100 ? 0 : integer >= 10 ? (threeDigits ? 1 : 0) : (threeDigits ? 2 : 1);
                // Starts afresh for each key: fractions must ascend within a key, while the order
                // in which the dictionary yields its keys is left open.
                long previous = -1;
                ASSERT_EQ(entry.type, foundation::PropertyList::Type::Array);
                for (const auto& item : entry.array) {
                    const std::string& fraction = item.string;
                    SCOPED_TRACE(key + fraction);
                    ASSERT_EQ(item.type, foundation::PropertyList::Type::String);
                    long hundredths = integer * 100;
                    if (decimals == 0) {
                        // A whole value is written as one empty string. A second one under the
                        // same key would repeat the same hundredths and fail the order check
                        // below.
                        ASSERT_EQ(fraction, "");
                    } else {
                        // The point counts as a character: ".75" has two decimals and a size of 3.
                        ASSERT_EQ(fraction.size(), decimals + 1);
                        ASSERT_EQ(fraction[0], '.');
                        long digits = digitsValue(fraction.substr(1));
                        ASSERT_GE(digits, 0);
                        // One decimal stands for tenths: key "4" with ".7" gives 400 + 70 = 470,
                        // and with ".75" it gives 400 + 75 = 475.
                        hundredths += decimals == 1 ? digits * 10 : digits;
                    }
                    EXPECT_GT(hundredths, previous) << "fractions out of order";
                    previous = hundredths;
                    // Joined, the two texts read back as the value: what the main screen parses.
                    EXPECT_EQ(floatValue(key + fraction), static_cast<float>(hundredths) / 100.0f);
                    found.push_back(hundredths);
                }
            }
            // Needed because the values were gathered in the dictionary's order of keys, not by
            // size.
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, seriesInHundredths(c.suffix, decades));
            // Guards the expected series as well: a value lost from both the table and the helpers
            // would pass the comparison above but not this count.
            EXPECT_EQ(found.size(), c.valuesPerDecade * size_t(decades));

            // The same table once more through the loader, which must keep every key and put the
            // keys in numeric order.
            ValueTable table = loadValueTable(name);
            EXPECT_EQ(table.integerList.size(), read.value->dictionary.size());
            EXPECT_TRUE(std::is_sorted(table.integerList.begin(), table.integerList.end(),
                                       [](const auto& a, const auto& b) { return floatValue(a) < floatValue(b); }));
        }
    }
}

using TableLoading = FixtureResources;

TEST_F(TableLoading, SortsTheKeysNumericallyAndKeepsFractionOrder)
{
    // Keys and fractions are both out of order on purpose: the loader has to sort the keys but
    // leave ".5" ahead of ".2", as written.
    writeTable("Fixture", "<dict><key>1</key><array><string>.5</string></array>"
                          "<key>10</key><array><string>.5</string><string>.2</string></array>"
                          "<key>2</key><array><string></string></array>"
                          "<key>100</key><array><string></string></array></dict>");
    ValueTable table = loadValueTable("Fixture");
    EXPECT_EQ(table.integerList, (std::vector<std::string>{"1", "2", "10", "100"}));
    EXPECT_EQ(table.fractionList("10"), (std::vector<std::string>{".5", ".2"}));
    EXPECT_EQ(table.fractionList("2"), (std::vector<std::string>{""}));
    // A key that is absent gives no fractions at all, unlike "2" above, whose single empty
    // fraction stands for the whole value.
    EXPECT_TRUE(table.fractionList("3").empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TableLoading, AMissingTableIsEmptyAndSilent)
{
    // The name is that of a committed table, so this also shows that the committed tables are out
    // of reach under the fixture.
    ValueTable table = loadValueTable("Resistors_K_5P");
    EXPECT_TRUE(table.dictionary.empty());
    EXPECT_TRUE(table.integerList.empty());
    EXPECT_TRUE(table.fractionList("1").empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TableLoading, AMalformedTableIsEmptyAndLoggedOnceByName)
{
    struct Case { const char* what; const char* body; const char* problem; };
    // One bad item spoils the whole table: in the third case ".3" is fine, yet nothing of the
    // table is kept. Items are counted from 0, so the number after it is item 1.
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
        // The cases share one fixture, so lines left by the case before would upset the count of
        // one.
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
