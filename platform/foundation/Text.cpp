/// \file Number reading, searching, trimming and formatting of texts.
#include "Text.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <charconv>

namespace foundation {

namespace {

// Reads text the same way whatever the locale: numbers from a prefix, human-style ordering,
// trimming by character set, and printf-style formatting. Ordering, sets and trimming all go
// through decodeAt, which yields a code point and the bytes it took, and callers step by that
// length, so malformed input still moves forward. Ordering also folds each code point, so width
// and case matter only as a tie-break. Number reading works on plain ASCII bytes instead.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decodes one UTF-8 code point starting at `pos`; malformed bytes count as one code point each.
char32_t decodeAt(std::string_view s, size_t pos, size_t& length)
{
    auto byte = static_cast<unsigned char>(s[pos]);
    size_t need = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    // Zero means a stray continuation byte or an impossible lead byte; these, and a sequence cut
    // off by the end of the text, are taken as one byte.
    if (need <= 1 || pos + need > s.size()) {
        length = 1;
        return byte;
    }
    // The shift leaves the lead byte's payload bits: for C3 A9, 0x7F >> 2 is 0x1F, giving 3, and
    // then 3 << 6 | 0x29 is U+00E9.
    char32_t c = byte & (0x7F >> need);
    for (size_t i = 1; i < need; ++i) {
        auto next = static_cast<unsigned char>(s[pos + i]);
        if ((next & 0xC0) != 0x80) {
            length = 1;
            return byte;
        }
        c = (c << 6) | (next & 0x3F);
    }
    length = need;
    return c;
}

// Start of the code point that ends just before `end`.
size_t startOfCodePointBefore(std::string_view s, size_t end)
{
    size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
        --start;
    size_t length = 0;
    decodeAt(s, start, length);
    // The guess holds only if decoding forward from it lands exactly on `end`. In 61 80 the scan
    // backs up to 61, which decodes to one byte, so the stray 80 stands alone.
    return start + length == end ? start : end - 1;
}

bool isAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Full-width forms as their ASCII twins, then capitals as small letters.
char32_t fold(char32_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E)
        c -= 0xFF01 - 0x21;
    else if (c == 0x3000)
        c = ' ';
    // The two exceptions inside the ranges are the multiplication sign U+00D7 and the unassigned
    // U+03A2, which have no small form.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

// The run of digits at `pos` as ASCII without its leading zeros; moves `pos` past the run.
std::string digitRun(std::string_view s, size_t& pos)
{
    std::string digits;
    size_t length = 0;
    for (char32_t c; pos < s.size() && isAsciiDigit(c = fold(decodeAt(s, pos, length))); pos += length) {
        if (!digits.empty() || c != '0')
            digits += static_cast<char>(c);
    }
    return digits;
}

} // namespace

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the longest leading number and ignores the rest: "1.5e3" gives 1.5, since exponents are
// not taken.
float floatValue(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size() && isWhiteSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    size_t start = pos;
    bool pointSeen = false;
    bool digitSeen = false;
    for (; pos < text.size(); ++pos) {
        if (isDigit(text[pos]))
            digitSeen = true;
        else if (text[pos] == '.' && !pointSeen)
            pointSeen = true;
        else
            break;
    }
    if (!digitSeen)
        return 0;
    float value = 0;
    // from_chars accepts neither a leading plus nor white space, hence the skipping above; on a
    // range error it leaves `value` untouched.
    auto [end, error] = std::from_chars(text.data() + start, text.data() + pos, value, std::chars_format::fixed);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too many integer digits for a float: infinity. Too small to be told from zero: zero.
        bool huge = false;
        for (size_t i = start; i < pos && text[i] != '.'; ++i)
            huge = huge || text[i] != '0';
        value = huge ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    return negative ? -value : value;
}

bool contains(std::string_view text, std::string_view needle)
{
    // find would report an empty needle at position 0; here it counts as not found.
    return !needle.empty() && text.find(needle) != std::string_view::npos;
}

// Only the sign of the result has meaning. "file2" sorts before "file10", and "a07" before "a7"
// through the final byte comparison.
int compareNumeric(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        size_t lengthA = 0;
        size_t lengthB = 0;
        char32_t ca = fold(decodeAt(a, i, lengthA));
        char32_t cb = fold(decodeAt(b, j, lengthB));
        if (isAsciiDigit(ca) && isAsciiDigit(cb)) {
            std::string runA = digitRun(a, i);
            std::string runB = digitRun(b, j);
            // Without leading zeros the longer run is the larger number, so runs of any length
            // compare without overflow.
            if (runA.size() != runB.size())
                return runA.size() < runB.size() ? -1 : 1;
            if (int order = runA.compare(runB))
                return order;
            // digitRun has already moved both positions past their runs.
            continue;
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
        i += lengthA;
        j += lengthB;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Equal up to case, width and leading zeros: UTF-8 byte order is code-point order.
    return a.compare(b);
}

CharacterSet CharacterSet::withCharactersInString(std::string_view characters)
{
    CharacterSet set;
    for (size_t pos = 0, length = 0; pos < characters.size(); pos += length)
        set.members_.insert(decodeAt(characters, pos, length));
    return set;
}

CharacterSet CharacterSet::invertedSet() const
{
    CharacterSet set = *this;
    // Only the flag flips, so inverting twice gives back the original set.
    set.inverted_ = !inverted_;
    return set;
}

bool CharacterSet::contains(char32_t c) const
{
    return members_.contains(c) != inverted_;
}

std::string trimmingCharactersInSet(std::string_view text, const CharacterSet& set)
{
    size_t begin = 0;
    size_t length = 0;
    while (begin < text.size() && set.contains(decodeAt(text, begin, length)))
        begin += length;
    size_t end = text.size();
    // Stopping at `begin` leaves an empty result when every character is in the set.
    while (end > begin) {
        size_t start = startOfCodePointBefore(text, end);
        if (!set.contains(decodeAt(text, start, length)))
            break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string result = formatList(fmt, args);
    va_end(args);
    return result;
}

std::string formatList(const char* fmt, va_list args)
{
    va_list copy;
    // The measuring pass consumes its argument list, so it works on a copy and `args` stays fresh
    // for the writing pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (needed <= 0)
        return {};
    // The extra byte holds vsnprintf's terminator, and the resize then drops it.
    std::string result(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(result.data(), result.size(), fmt, args);
    result.resize(static_cast<size_t>(needed));
    return result;
}

} // namespace foundation
