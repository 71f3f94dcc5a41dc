/// \file Reading a typed range of R1 + R2.
#include "calc/parts/RangeText.h"

#include "foundation/Text.h"
#include "panels/TypedResistor.h"

#include <array>

namespace parts {

namespace {

constexpr const char* usage = "write 20k to 200k, or a limit such as 1mA or 10mW";

// Strips spaces alone; a tab or other white space at either end stays and makes the reading fail
// later.
std::string trimmed(std::string_view text)
{
    static const auto spaces = foundation::CharacterSet::withCharactersInString(" ");
    return foundation::trimmingCharactersInSet(text, spaces);
}

// A current or a power: digits with a point or a comma, a prefix (µ or u, m) and A or W.
std::optional<std::pair<double, char>> readLimit(std::string_view text)
{
    size_t at = 0;
    // `scale` is the worth of the next digit after the point: "2.5" gives whole 2 and fraction 5 ·
    // 0.1.
    double whole = 0, fraction = 0, scale = 0.1;
    bool point = false, digits = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                fraction += (c - '0') * scale;
                scale /= 10;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            // A second point ends the number too, so "1..2" leaves ".2" as its unit and is no
            // limit.
            break;
        }
    }
    const std::string afterNumber = trimmed(text.substr(at));
    std::string_view unit = afterNumber;
    double prefix = 1;
    for (const auto& [spelt, factor] : std::array<std::pair<std::string_view, double>, 3>{
             {{"\u00B5", 1e-6}, {"u", 1e-6}, {"m", 1e-3}}}) {
        // A prefix counts only with something left after it, so a lone "m" stays the unit and is
        // refused below.
        if (unit.size() > spelt.size() && unit.substr(0, spelt.size()) == spelt) {
            prefix = factor;
            unit.remove_prefix(spelt.size());
            break;
        }
    }
    // The unit must be the whole rest: "20k to 200k" leaves "k to 200k", so the caller goes on to
    // read two resistances.
    if (!digits || unit.size() != 1 || (unit[0] != 'A' && unit[0] != 'W'))
        return std::nullopt;
    return std::pair{(whole + fraction) * prefix, unit[0]};
}

} // namespace

RangeReading readSumRange(std::string_view typed, float vin)
{
    const std::string kept = trimmed(typed);
    const std::string_view text = kept;
    RangeReading reading;
    if (auto limit = readLimit(text)) {
        const auto [amount, unit] = *limit;
        if (!(amount > 0)) {
            reading.problem = "a limit must be above 0";
            return reading;
        }
        // At 5 V, 1mA gives 5 / 0.001 = 5000, a range of 5K to 50K; 10mW gives 25 / 0.01 = 2500,
        // so 2.5K to 25K.
        const double lowest = unit == 'A' ? double(vin) / amount : double(vin) * vin / amount;
        reading.range = SumRange{static_cast<float>(lowest), static_cast<float>(lowest * 10)};
        return reading;
    }
    // The first separator found, in this order, decides: its two sides give the range or the
    // problem, and no other is tried.
    for (std::string_view between : {" to ", "..", "-"}) {
        const size_t at = text.find(between);
        if (at == std::string_view::npos)
            continue;
        std::array<float, 2> ends{};
        const std::array<std::string_view, 2> parts{text.substr(0, at), text.substr(at + between.size())};
        for (size_t i = 0; i < 2; ++i) {
            const panels::TypedReading end = panels::readTypedResistor(parts[i]);
            if (!end.resistor || end.resistor->toleranceRow) {
                reading.problem = "\u201C" + std::string(trimmed(parts[i])) + "\u201D: " +
                                  (end.resistor ? "a range has no tolerance" : end.problem);
                return reading;
            }
            ends[i] = end.resistor->ohms;
        }
        // The ends keep the order typed; bestPairs answers a lowest end above the highest with a
        // note.
        reading.range = SumRange{ends[0], ends[1]};
        return reading;
    }
    // Reached only when the text is neither a limit nor holds a separator, such as "20k" alone.
    reading.problem = text.empty() ? "nothing typed" : "\u201C" + std::string(text) + "\u201D: " + usage;
    return reading;
}

} // namespace parts
