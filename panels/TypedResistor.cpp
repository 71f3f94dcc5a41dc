/// \file Reading a typed resistor value.
#include "panels/TypedResistor.h"

#include "panels/ResistorTables.h"
#include "foundation/Text.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <vector>

namespace panels {

namespace {

// Turns typed text into ohms and an optional tolerance row, or into a sentence saying why it
// cannot. `readTypedResistor` normalises the text, cuts the tolerance off and hands the rest, a
// token without spaces, to `readValue`. That function walks the token with one index, which
// `readDigits` moves on, and refuses whatever is left at the end. A refusal quotes the normalised
// text, so a typed comma appears in it as a point.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::optional<double> multiplierOf(char c)
{
    switch (c) {
    case 'r': case 'R': return 1.0;
    case 'k': case 'K': return 1e3;
    case 'm': case 'M': return 1e6;
    default: return std::nullopt;
    }
}

// The whole character (a UTF-8 sequence) that starts at `at`, quoted, for a problem's words.
std::string quoted(std::string_view text, size_t at)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so the loop keeps them with their lead
    // byte. "Ω" (0xCE 0xA9) is quoted whole instead of being cut into an invalid sequence.
    size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return "\u201C" + std::string(text.substr(at, end - at)) + "\u201D";
}

std::string notAMultiplier(std::string_view text, size_t at)
{
    return quoted(text, at) + " is not a multiplier: use R, k or M";
}

// The digits of `text` from `at` on, as a whole number or as a fraction; `at` moves past them.
void readDigits(std::string_view text, size_t& at, double& whole, double& fraction, bool asFraction)
{
    // The weight of the next fraction digit: "47" adds 4 * 0.1, then 7 * 0.01, giving 0.47.
    double scale = 0.1;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        int digit = text[at] - '0';
        if (asFraction) {
            fraction += digit * scale;
            scale /= 10;
        } else {
            whole = whole * 10 + digit;
        }
    }
}

// Ohms from `token`, or why it holds none. The decimal comma is already a point.
std::optional<double> readValue(std::string_view token, std::string& problem)
{
    // Records the reason and yields the empty result together, so a failed check leaves
    // `readValue` in one statement.
    auto refuse = [&](std::string why) {
        problem = std::move(why);
        return std::nullopt;
    };
    // Reached when the whole text is a tolerance: "5%" loses its only two characters to the
    // tolerance search.
    if (token.empty())
        return refuse("no value before the tolerance");
    if (token[0] == '-' || token[0] == '+')
        return refuse("a resistance has no sign");
    size_t at = 0;
    double whole = 0, fraction = 0;
    readDigits(token, at, whole, fraction, false);
    // Kept because `at` moves on: it tells "5." and ".5", which are values, from a lone point,
    // which is not.
    const bool integerDigits = at > 0;
    double multiplier = 1;
    if (at < token.size() && token[at] == '.') {
        size_t from = ++at;
        readDigits(token, at, whole, fraction, true);
        if (!integerDigits && at == from)
            return refuse("a point without digits");
        if (at < token.size()) {
            if (token[at] == '.')
                return refuse("two decimal points");
            auto m = multiplierOf(token[at]);
            if (!m)
                return refuse(notAMultiplier(token, at));
            multiplier = *m;
            if (++at < token.size() && isDigit(token[at]))
                return refuse("digits after the multiplier: write 4.7k or 4k7");
        }
    } else if (integerDigits && at < token.size()) {
        auto m = multiplierOf(token[at]);
        if (!m)
            return refuse(notAMultiplier(token, at));
        multiplier = *m;
        ++at;
        // "4k7" has whole 4, multiplier 1000 and now fraction 0.7, so 4700. "4k" finds no digits
        // here and stays 4000.
        readDigits(token, at, whole, fraction, true); // "4k7": the multiplier stands for the point
        if (at < token.size() && multiplierOf(token[at]))
            return refuse("a second multiplier");
        if (at < token.size() && token[at] == '.')
            return refuse("a point after the multiplier that stands for it");
    } else if (!integerDigits) {
        return refuse(multiplierOf(token[0]) ? "no digits before the multiplier" : quoted(token, 0) + " is not a digit");
    }
    // Catches what the branches above did not consume, such as the "x" in "4.7kx" or "4k7x".
    // Without it the tail would be silently ignored.
    if (at != token.size())
        return refuse(quoted(token, at) + " after the value");
    return (whole + fraction) * multiplier;
}

// The tolerance row spelt `text`: a title of the wheel ("0.1%"), or one without its "%".
std::optional<int32_t> toleranceSpelt(std::string_view text)
{
    const auto rows = toleranceRows();
    for (size_t row = 0; row < rows.size(); ++row) {
        std::string_view title = rows[row].title;
        if (text == title || text == title.substr(0, title.size() - 1))
            return static_cast<int32_t>(row);
    }
    return std::nullopt;
}

std::string notATolerance(std::string_view text)
{
    std::vector<ToleranceRow> rows(toleranceRows().begin(), toleranceRows().end());
    // The wheel's own order starts with 1 % and 5 %, so a copy is sorted to list the choices from
    // smallest to largest.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.percent < b.percent; });
    std::string list;
    for (size_t i = 0; i < rows.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == rows.size() ? " or " : ", ") + rows[i].title;
    return "\u201C" + std::string(text) + "\u201D is not a tolerance: use " + list;
}

std::string trimmed(std::string_view text)
{
    // Only blanks are in the set. A tab stays in the text and makes the reading fail later.
    static const auto spaces = foundation::CharacterSet::withCharactersInString(" ");
    return foundation::trimmingCharactersInSet(text, spaces);
}

} // namespace

TypedReading readTypedResistor(std::string_view typed)
{
    std::string text(trimmed(typed));
    // Done before the text is split, so "4,7k" and the tolerance "0,1%" need no handling of their
    // own below.
    std::replace(text.begin(), text.end(), ',', '.'); // the decimal comma, as the keypad takes it
    TypedReading reading;
    if (text.empty()) {
        reading.problem = "nothing typed";
        return reading;
    }
    // A view into `text`, which must not change from here on.
    std::string_view valuePart = text;
    std::optional<int32_t> toleranceRow;
    if (size_t space = valuePart.find(' '); space != std::string_view::npos) {
        // The first space ends the value, so "4.7 k" is refused with "k" as its tolerance.
        const std::string tolerance = trimmed(valuePart.substr(space));
        valuePart = valuePart.substr(0, space);
        toleranceRow = toleranceSpelt(tolerance);
        if (!toleranceRow) {
            reading.problem = notATolerance(tolerance);
            return reading;
        }
    } else if (valuePart.back() == '%') {
        // Glued to the value: the longest ending that is a tolerance ("10k1%" is 10k at 1 %).
        for (size_t length = valuePart.size(); length > 1 && !toleranceRow; --length) {
            // Endings are tried from the longest down, so "100.1%" matches "0.1%" before "1%" and
            // reads as 10 ohms at 0.1 %.
            std::string_view ending = valuePart.substr(valuePart.size() - length);
            if ((toleranceRow = toleranceSpelt(ending)))
                valuePart.remove_suffix(length);
        }
        if (!toleranceRow) {
            // Walks back over digits and points so the message names the likely tolerance: "4k7%"
            // is reported as "7%".
            size_t start = valuePart.size() - 1; // the number before the "%"
            while (start > 0 && (isDigit(valuePart[start - 1]) || valuePart[start - 1] == '.'))
                --start;
            reading.problem = notATolerance(valuePart.substr(start));
            return reading;
        }
    }
    auto ohms = readValue(valuePart, reading.problem);
    // Converting a double beyond a float's range is undefined, so the value is capped first. The
    // cap also catches the infinity that a very long run of digits adds up to.
    if (ohms)
        reading.resistor = TypedResistor{static_cast<float>(std::min(*ohms, double(FLT_MAX))), toleranceRow};
    return reading;
}

} // namespace panels
