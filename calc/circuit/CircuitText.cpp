/// \file Readable figures and the sentences for inputs that cannot be met in their circuit.
#include "calc/circuit/CircuitText.h"

#include "calc/ValueText.h"
#include "foundation/Text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Turns computed floats into short readouts and explains inputs that no resistor or regulator can
// satisfy. The readable functions all pass through one formatter, differing only in unit and
// prefixes, and the sentences use them for the figures they quote. The problem checks return the
// first obstacle found, or nothing when there is none, so their order matters: a later check
// relies on values that the earlier ones have let through. Nothing here keeps state between calls.
struct Prefix {
    double scale;
    const char* sign;
};

// Four significant digits of `value` with the largest prefix it reaches once rounded (so
// 999.96 µV is "1.000mV", not "1000µV"), the last prefix below that.
std::string significant(double value, std::initializer_list<Prefix> prefixes, const char* unit)
{
    // NaN and infinity leave here because the digits after 'e' are searched for below, and their
    // printed forms have no exponent.
    if (!std::isfinite(value))
        return "\u2013";
    // Zero reaches no prefix, so it is treated as 1 and takes the plain unit, giving "0.000V"
    // rather than "0.000µV".
    const double magnitude = value == 0 ? 1 : std::fabs(std::atof(foundation::format("%.3e", value).c_str()));
    // The list must not be empty and must run from largest to smallest scale: the loop stops at
    // the first prefix reached, and the last one serves whatever is smaller than all of them.
    const Prefix* chosen = std::data(prefixes) + prefixes.size() - 1;
    for (const Prefix& prefix : prefixes)
        if (magnitude >= prefix.scale) {
            chosen = &prefix;
            break;
        }
    const double scaled = value / chosen->scale;
    // The exponent of the scaled figure once rounded to four digits sets the decimals.
    const std::string rounded = foundation::format("%.3e", scaled);
    // For 0.0123 V the scaled 12.3 prints as "1.230e+01", so the exponent is 1 and two decimals
    // give "12.30mV". From exponent 3 up no decimals remain, and all whole digits are kept.
    const int exponent = value == 0 ? 0 : std::atoi(std::strchr(rounded.c_str(), 'e') + 1);
    const int decimals = exponent >= 3 ? 0 : 3 - exponent;
    return foundation::format("%.*f", decimals, scaled) + chosen->sign + unit;
}

// At namespace scope the list's backing array lives as long as the list itself, so it can be
// passed on by each call.
const std::initializer_list<Prefix> small{{1, ""}, {1e-3, "m"}, {1e-6, "\u00B5"}};

} // namespace

std::string readableVolts(float volts) { return significant(volts, small, "V"); }
std::string readoutVolts(float volts)
{
    // Infinity also passes the comparison with 1, so the finite test sends it to the dash; NaN
    // fails the comparison and goes there too.
    return std::fabs(volts) >= 1 && std::isfinite(volts) ? voltsText(volts) : readableVolts(volts);
}

std::string readableAmperes(float amperes) { return significant(amperes, small, "A"); }
std::string readableWatts(float watts) { return significant(watts, small, "W"); }
std::string readableOhms(float ohms) { return significant(ohms, {{1e6, "M"}, {1e3, "k"}, {1, ""}}, "\u03A9"); }

std::string readablePercent(float percent)
{
    // With a single prefix, small changes gain decimals instead: 0.3104 has exponent -1 and so
    // gets four.
    const std::string figure = significant(percent, {{1, ""}}, "%");
    return percent >= 0 ? "+" + figure : figure;
}

std::optional<std::string> noStandardValueNote(const char* name, float ohms)
{
    const char* why = nullptr;
    // NaN is tested first because it fails every comparison below and would otherwise pass as a
    // usable value.
    if (std::isnan(ohms))
        why = "cannot be computed from these inputs";
    else if (std::isinf(ohms))
        why = ohms > 0 ? "would have to be infinite" : "would have to be negative";
    else if (ohms < 0)
        why = "would have to be negative";
    else if (ohms == 0)
        why = "would have to be 0 \u03A9";
    if (!why)
        return std::nullopt;
    return std::string(name) + " " + why + ": no standard value applies";
}

std::optional<std::string> missingForPairs(DividerMode mode, bool vinGiven, bool voutGiven)
{
    // Vin counts only for the plain divider; in the regulator modes `vinGiven` has no effect.
    const bool needsVin = mode == DividerMode::Divider && !vinGiven;
    if (needsVin && !voutGiven)
        return "Best pairs need Vin and the wanted Vout";
    if (needsVin)
        return "Best pairs need Vin";
    if (!voutGiven)
        return "Best pairs need the wanted Vout";
    return std::nullopt;
}

std::optional<std::string> loadProblem(SolveFor computed, float vin, float vout, float r1, float rl)
{
    // Written as a negation so that NaN is refused along with negatives, while an infinite RL,
    // meaning no load, passes.
    if (!(rl >= 0))
        return "RL must be 0 \u03A9 or above";
    // When a voltage is computed, even RL 0 is accepted, as the resistors are given and nothing
    // has to be solved against the load.
    if (computed != SolveForR1 && computed != SolveForR2)
        return std::nullopt;
    if (rl == 0)
        return "RL of 0 \u03A9 shorts the tap: no divider gives Vout above 0 V";
    if (computed == SolveForR2 && std::isfinite(rl)) {
        // The plain divider's R2 is what R2 and RL must make together. For 5 V to 3.3 V over 4.7
        // kΩ that is about 9.124 kΩ, so an RL of 9 kΩ is refused. Equality is refused too, since
        // R2 would have to be infinite. A `needed` that is not positive is no fault of the load
        // and passes.
        const float needed = r2Given(vin, vout, r1);
        if (needed > 0 && needed >= rl)
            return "RL " + readableOhms(rl) + " is at or below the " + readableOhms(needed) +
                   " that R2\u2016RL must be: no R2 can give Vout";
    }
    return std::nullopt;
}

std::optional<std::string> regulatorProblem(const Regulator& regulator, SolveFor computed, float vout, float r1,
                                            float r2)
{
    // Vref is checked before anything else because the later comparisons and the room for the pin
    // current depend on it.
    if (!(regulator.vref > 0) || std::isinf(regulator.vref))
        return "Vref must be a finite figure above 0 V";
    if (!(regulator.vrefTolerance >= 0))
        return "Vref's tolerance must be 0 % or above";
    if (!(regulator.pinCurrent >= 0) || std::isinf(regulator.pinCurrent))
        return "The pin current must be a finite figure of 0 A or above";
    if (computed == SolveForVin)
        return "A regulator sets its output: compute Vout, R1 or R2, not Vin";
    // When the output is being computed, `vout` is not an input, so the checks against it are
    // skipped.
    if (computed != SolveForR1 && computed != SolveForR2)
        return std::nullopt;
    if (!(vout > regulator.vref))
        return "The output must be above Vref (" + readableVolts(regulator.vref) + ") for a regulator";
    // The resistor that carries the pin current besides the reference's: its share of the
    // output must leave some of Vout − Vref for the computed one.
    const bool adjust = regulator.mode == DividerMode::AdjustPin;
    if (computed == (adjust ? SolveForR1 : SolveForR2)) {
        const float share = regulator.pinCurrent * (adjust ? r2 : r1);
        const float room = vout - regulator.vref;
        // With Iadj 50 µA and R2 100 kΩ the share is 5 V, but 3.3 V out from a 1.25 V reference
        // leaves only 2.05 V, so R1 would be negative. An equal share leaves nothing for the
        // computed resistor and is refused as well.
        if (share >= room)
            return std::string(adjust ? "Iadj\u00B7R2 (" : "Ifb\u00B7R1 (") + readableVolts(share) +
                   ") already makes up Vout \u2212 Vref (" + readableVolts(room) + "): no " + (adjust ? "R1" : "R2") +
                   " can give the output";
    }
    return std::nullopt;
}
