/// \file The text operations: reading numbers, search, trimming, formatting and the numeric comparison of keys.
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace foundation;

TEST(FloatValue, ReadsTheLeadingDecimalNumber)
{
    struct Case { const char* text; float expected; };
    // An exponent is not read, so "1e3" stops at the e and gives 1, and a second point ends
    // "1.2.3" at 1.2. Texts with no digit before the first foreign character, such as ".", "-" or
    // "R1: 4.7K", give 0.
    const Case cases[] = {
        {"4.7K 5%", 4.7f}, {"  -2.5V", -2.5f}, {"+3", 3.0f}, {".5", 0.5f}, {"5.", 5.0f},
        {"1.2.3", 1.2f}, {"\t\n 12abc", 12.0f}, {"", 0.0f}, {".", 0.0f}, {"-", 0.0f},
        {"?", 0.0f}, {"R1: 4.7K", 0.0f}, {"inf", 0.0f}, {"1e3", 1.0f}, {"007", 7.0f},
        {"0.1", 0.1f}, {"2354", 2354.0f}, {"999.9995", 999.9995f},
        {"0.000000000000000000000000000000000000000000000000001", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(floatValue(c.text), c.expected);
    }
}

TEST(FloatValue, RoundsLongDigitStringsCorrectlyAndOverflowsToInfinity)
{
    EXPECT_EQ(floatValue("16777217"), 16777216.0f); // halfway: ties to even
    EXPECT_EQ(floatValue("0.10000000149011611938"), 0.1f);
    // Sixty nines are about 1e60, beyond the largest float of about 3.4e38 although a double could
    // hold them; the sign is kept.
    EXPECT_EQ(floatValue(std::string(60, '9')), INFINITY);
    EXPECT_EQ(floatValue("-" + std::string(60, '9')), -INFINITY);
}

TEST(Contains, IsACaseSensitiveSubstringSearch)
{
    EXPECT_TRUE(contains("Vin: ?", "?"));
    EXPECT_TRUE(contains("4.7K 5%", "K"));
    EXPECT_FALSE(contains("4.7k 5%", "K"));
    EXPECT_FALSE(contains("", "?"));
    // A plain find would report an empty needle at position 0, so this case needs its own rule.
    EXPECT_FALSE(contains("abc", ""));
}

TEST(Trimming, RemovesOnlyLeadingAndTrailingMembers)
{
    // Inverted, the set holds everything but digits, '-' and '.'. Trimming "Vin: 1 2V" stops at
    // the 1 from the left and at the 2 from the right, so the space between them stays.
    auto keep = CharacterSet::withCharactersInString("0123456789-.").invertedSet();
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"Vin: 5V", "5"}, {"Vout: 2.500V", "2.500"}, {"Vin: .5V", ".5"}, {"Vin: V", ""},
        {"Vin: ?", ""}, {"", ""}, {"Vin: 1 2V", "1 2"}, {"µ5µ", "5"}, {"Ω-3Ω", "-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimmingCharactersInSet(c.text, keep), c.expected);
    }
}

TEST(Trimming, HandlesMultiByteMembers)
{
    auto ohm = CharacterSet::withCharactersInString("Ω");
    EXPECT_EQ(trimmingCharactersInSet("ΩΩ47ΩxΩ", ohm), "47Ωx");
    EXPECT_TRUE(ohm.contains(U'Ω'));
    EXPECT_FALSE(ohm.invertedSet().contains(U'Ω'));
}

TEST(Format, PrintsLikePrintf)
{
    EXPECT_EQ(format("Vout: %.3fV", 5.0), "Vout: 5.000V");
    EXPECT_EQ(format("%0.3fK", 4.7), "4.700K");
    EXPECT_EQ(format("%s: %s", "Vin", "5V"), "Vin: 5V");
    // A result this long must arrive whole, not cut to the size of some buffer.
    EXPECT_EQ(format("%s", std::string(500, 'x').c_str()).size(), 500u);
    EXPECT_EQ(format("%s", ""), "");
}

TEST(CompareNumeric, OrdersDigitRunsByValueIgnoringCaseAndWidth)
{
    struct Case { const char* a; const char* b; int expected; };
    // The first difference decides: in "x10y" and "x9z" it is 10 against 9, before y and z count.
    // "1.5" comes before "1.10" because 5 and 10 are compared as separate runs, not as decimals.
    const Case cases[] = {
        {"9", "10", -1}, {"47", "100", -1}, {"a2", "a10", -1}, {"x10y", "x9z", 1}, {"1.5", "1.10", -1},
        {"Ab", "aa", 1}, {"\xc3\x84x", "\xc3\xa4y", -1},           // "Äx" < "äy": case is ignored
        {"\xef\xbc\xa1", "b", -1}, {"\xef\xbc\x99", "10", -1},    // full-width "Ａ" < "b", "９" < "10"
        {"", "0", -1}, {"R1", "R1", 0}, {"", "", 0},
        // Equal but for case, width or leading zeros: still ordered, by code points.
        {"ABC", "abc", -1}, {"01", "1", -1}, {"10", "\xef\xbc\x91\xef\xbc\x90", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        // Only the sign of the result is promised, so it is reduced to -1, 0 or 1. Swapping the
        // arguments must flip it, as sorting by this order requires.
        auto sign = [](int order) { return (order > 0) - (order < 0); };
        EXPECT_EQ(sign(compareNumeric(c.a, c.b)), c.expected);
        EXPECT_EQ(sign(compareNumeric(c.b, c.a)), -c.expected);
    }
}
