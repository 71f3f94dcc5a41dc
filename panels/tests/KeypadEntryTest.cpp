/// \file The keypad's key rules, trailing-zero rule and Done text, from tables of cases.
#include "panels/KeypadEntry.h"

#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace panels;

namespace {
// Tags of the two keys that are no digit. A digit key's tag is its own value, 0 to 9, so these
// follow on from 9.
constexpr long point = 10;
constexpr long clear = 11;
} // namespace

// The three values are compared after the last key of a case, not between keys, so a case that
// must pin down an earlier state needs a shorter list of its own.
TEST(KeypadEntry, FollowsTheKeyTransitionTable)
{
    struct Case {
        const char* name;
        std::vector<long> keys;
        const char* display;
        // True while the text is a placeholder that the next digit or point replaces instead of
        // extending. A 0 leaves it true, so {0, 5} gives "5", whereas in {4, 0, 2} the 0 comes
        // after a digit and is kept.
        bool firstCharacter;
        // Makes a further point a key without effect: 1 . 2 . 3 gives "1.23". Clear has to reset
        // it, or the case "point after clear" would lose its point.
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
        {"seven digits at most", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, "9999999", false, false},
        {"seven with a point", {1, 2, 3, 4, point, 5, 6, 7, 8}, "1234.567", false, true},
        {"three decimals at most", {1, point, 2, 3, 4, 5}, "1.234", false, true},
        {"three decimals after a point first", {point, 0, 0, 1, 5}, ".001", false, true},
        {"a point after seven digits", {1, 2, 3, 4, 5, 6, 7, point, 8}, "1234567.", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh entry for each case, since the text and both flags carry over from key to key.
        KeypadEntry entry("0.0");
        for (long key : c.keys)
            entry.press(key);
        EXPECT_EQ(entry.display(), c.display);
        EXPECT_EQ(entry.firstCharacter(), c.firstCharacter);
        EXPECT_EQ(entry.decimalPointUsed(), c.decimalPointUsed);
    }
}

// Clear and Backspace end on different texts. Clear shows "0", while taking back the last typed
// character restores the text given to the constructor, so "4C7<" ends on "0.0" and not on the "0"
// that stood there before the 7. In "4C<" nothing has been typed since the clear, and the "0"
// stays.
TEST(KeypadEntry, BackspaceTakesBackTheLastCharacterTypedDownToTheLayoutsText)
{
    struct Case {
        const char* keys; // digits, "." the point, "C" clear, "<" Backspace
        const char* display;
        bool firstCharacter;
        bool decimalPointUsed;
    };
    const Case cases[] = {
        {"<", "0.0", true, false},
        {"42<", "4", false, false},
        {"42<<", "0.0", true, false},
        {"42<<<", "0.0", true, false},
        {"4.<", "4", false, false},
        {"4.<.5", "4.5", false, true},
        {"4.5<", "4.", false, true},
        {".<", "0.0", true, false},
        {".<5", "5", false, false},
        {"4C<", "0", true, false},
        {"4C7<", "0.0", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        KeypadEntry entry("0.0");
        for (const char* key = c.keys; *key; ++key) {
            // Backspace has a method of its own and no key tag. Characters other than the three
            // signs are taken as digits by their distance from '0', so a case may hold nothing
            // else.
            if (*key == '<')
                entry.removeLast();
            else
                entry.press(*key == '.' ? point : *key == 'C' ? clear : *key - '0');
        }
        EXPECT_EQ(entry.display(), c.display);
        EXPECT_EQ(entry.firstCharacter(), c.firstCharacter);
        EXPECT_EQ(entry.decimalPointUsed(), c.decimalPointUsed);
    }
}

// One entry is carried through the whole test, so each step depends on the text the steps before
// it have left.
TEST(KeypadEntry, SaysWhyADigitBeyondTheLengthChangesNothing)
{
    KeypadEntry entry("0");
    for (long key : {1, 2, 3, 4, 5, 6, 7})
        entry.press(key);
    // The eighth digit. The text stays "1234567" and the reason can be read from refusal().
    entry.press(8);
    EXPECT_EQ(entry.refusal(), "7 digits at most: the figures carry no more");
    // Leaves "123456" and takes the reason away, because a Backspace is a key that was not
    // refused.
    entry.removeLast();
    EXPECT_EQ(entry.refusal(), "");
    // The point does not count as a digit: after it the 1 is the seventh digit and is taken, and
    // the 2 is the eighth. The reason is therefore the total length, although there is just one
    // decimal so far.
    entry.press(10);
    entry.press(1);
    entry.press(2);
    EXPECT_EQ(entry.display(), "123456.1");
    EXPECT_EQ(entry.refusal(), "7 digits at most: the figures carry no more");
    // Starts again from an empty entry, so that the limit of three decimals is met well before the
    // limit of seven digits: in ".1234" the 4 is the fourth decimal.
    entry.press(11);
    for (long key : {10, 1, 2, 3, 4})
        entry.press(key);
    EXPECT_EQ(entry.display(), ".123");
    EXPECT_EQ(entry.refusal(), "3 decimals at most: the figures show no more");
    // A second point changes nothing either, but it gives no reason and it removes the one left by
    // the 4.
    entry.press(10);
    EXPECT_EQ(entry.refusal(), "") << "only the last key's";
}

// Zeros are dropped only behind a point, so "100" keeps its own. The point goes too once nothing
// is left after it, which turns "." and ".00" into an empty text.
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

namespace {

// The rule as stated: read every tail from the end back to the point as a number, stop at the
// first that is not 0. Slow on long texts, plain to check against.
std::string stripByReadingEveryTail(std::string_view s)
{
    // Without a point there is no fraction, and the zeros of "100" are part of the number.
    const size_t pointAt = s.find('.');
    if (pointAt == std::string_view::npos)
        return std::string(s);
    // Signed, because it falls to -1 when the text begins with its point and the whole of it reads
    // 0, as "." does. The i + 1 below then gives a length of 0.
    auto i = static_cast<std::ptrdiff_t>(s.size());
    // The tail is read before i moves, so i ends on the last character to keep. For "5.50" the
    // tails "" and "0" read 0, "50" does not, and i stays at 2, which keeps "5.5". For "5.00" the
    // tail ".00" still reads 0, and i steps to 0, just before the point, which keeps "5".
    while (foundation::floatValue(s.substr(static_cast<size_t>(i))) == 0 && --i >= static_cast<std::ptrdiff_t>(pointAt)) {
    }
    return std::string(s.substr(0, static_cast<size_t>(i + 1)));
}

} // namespace

// The display may start with any text its layout gives it, so the rule must read tails exactly as
// numbers are read: white space, signs, second points, other characters, fractions too small for
// a float.
TEST(StripTrailingZeroes, ReadsEveryTailAsANumberIsRead)
{
    // One character for each way a tail can read. A tail that is no number reads 0, so "1.x" loses
    // its fraction and becomes "1".
    const std::string alphabet = "0.1 -+x";
    size_t compared = 0;
    for (size_t length = 1; length <= 6; ++length) {
        // Indexes into the alphabet, counted up like the digits of a number in base 7, with the
        // lowest place first.
        std::vector<size_t> digits(length, 0);
        for (;;) {
            std::string text;
            for (size_t d : digits)
                text += alphabet[d];
            // Asserts instead of expecting, so that a broken rule stops at the first text and does
            // not report thousands.
            ASSERT_EQ(StripTrailingZeroes(text), stripByReadingEveryTail(text)) << '"' << text << '"';
            ++compared;
            size_t k = 0;
            // Adds one and carries: a place that reaches 7 goes back to 0 and the next one is
            // raised. When the carry runs past the last place, the texts of this length are done.
            while (k < length && ++digits[k] == alphabet.size())
                digits[k++] = 0;
            if (k == length)
                break;
        }
    }
    // 7 + 49 + 343 + 2401 + 16807 + 117649, the texts of one to six characters. It fails if the
    // counting ends early.
    EXPECT_EQ(compared, 137256u);
    // Near the smallest float a fraction's first digits decide whether it reads 0.
    for (size_t zeros = 38; zeros <= 48; ++zeros)
        for (const char* digits : {"1", "7", "70064923216240862", "7006492321624085", "99", "1000"})
            for (const char* before : {"1.", "1.5.", "1. .", "1.-.", "0.0"}) {
                // Tails are read from the end, so "00" goes, and the next tail, such as "100",
                // reads as a whole number and stops the search. The tiny fraction must therefore
                // survive, even where read from its point it would be 0.
                std::string text = before + std::string(zeros, '0') + digits + "00";
                EXPECT_EQ(StripTrailingZeroes(text), stripByReadingEveryTail(text)) << text;
            }
}

// The expected texts are written out here, because reading every tail of such texts would take far
// too long.
TEST(StripTrailingZeroes, StripsALongEntryWhole)
{
    EXPECT_EQ(StripTrailingZeroes("1." + std::string(100000, '0')), "1");
    // The zeros between the point and the 5 belong to the number and stay; those behind the 5 go.
    EXPECT_EQ(StripTrailingZeroes("1." + std::string(100000, '0') + "5" + std::string(100000, '0')),
              "1." + std::string(100000, '0') + "5");
    // The integer part is far beyond the range of a float and still has to come back unchanged.
    EXPECT_EQ(StripTrailingZeroes(std::string(100000, '9') + "." + std::string(100000, '0')), std::string(100000, '9'));
}

// The display goes through the trailing-zero rule before the unit is added. A point on its own
// leaves no figures, which gives "Vin: V", and a leading point gets no 0 put before it.
TEST(KeypadDoneText, NamesTheVoltageAndAppendsVolts)
{
    struct Case { const char* name; const char* display; const char* expected; };
    const Case cases[] = {
        {"Vin", "5.000", "Vin: 5V"}, {"Vout", "3.30", "Vout: 3.3V"}, {"Vin", ".5", "Vin: .5V"},
        {"Vin", ".", "Vin: V"}, {"Vin", "5.", "Vin: 5V"}, {"Vin", "2.50", "Vin: 2.5V"}, {"Vout", "100", "Vout: 100V"},
    };
    for (const auto& c : cases) {
        // The name alone would not tell the cases apart, as several share "Vin".
        SCOPED_TRACE(std::string(c.name) + " " + c.display);
        EXPECT_EQ(keypadDoneText(c.name, c.display), c.expected);
    }
}
