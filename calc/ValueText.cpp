/// \file Value text parsing and formatting, in single precision throughout.
#include "calc/ValueText.h"

#include "calc/DividerArithmetic.h"
#include "foundation/Text.h"


using foundation::format;

// Converts between label texts and float figures. The readers pull a number out of a label; the
// writers pick a unit by size, scale in float and print three decimals, widening to double only
// for the formatting call. currentText and powerText build on the ampere and watt writers.
float getResistorValue(std::string_view text)
{
    float multiplier = 1;
    if (foundation::contains(text, "M"))
        multiplier = 1000000;
    else if (foundation::contains(text, "K"))
        multiplier = 1000;
    return foundation::floatValue(text) * multiplier;
}

float myFloatValue(std::string_view text)
{
    // Built once, on the first call, and reused by later ones.
    static const auto notPartOfANumber = foundation::CharacterSet::withCharactersInString("0123456789-.").invertedSet();
    return foundation::floatValue(foundation::trimmingCharactersInSet(text, notPartOfANumber));
}

std::string resistanceText(float ohms)
{
    // The unit is chosen before rounding, so 999.9999 ohms prints as "1000.000" and not as
    // "1.000K".
    if (ohms >= 1000000.0f)
        return format("%0.3fM", static_cast<double>(ohms / 1000000.0f));
    if (ohms >= 1000.0f)
        return format("%0.3fK", static_cast<double>(ohms / 1000.0f));
    return format("%0.3f", static_cast<double>(ohms));
}

std::string voltsText(float volts) { return format("%.3fV", static_cast<double>(volts)); }

std::string amperesText(float amperes)
{
    if (static_cast<double>(amperes) < 0.001)
        return format("%.3f\u00B5A", static_cast<double>(amperes * 1000000.0f));
    if (amperes < 1.0f)
        return format("%.3fmA", static_cast<double>(amperes * 1000.0f));
    return format("%.3fA", static_cast<double>(amperes));
}

std::string wattsText(float watts)
{
    // A negative power passes this test whatever its size: -0.5 W prints as "-500000.000" in
    // microwatts.
    if (static_cast<double>(watts) < 0.001)
        return format("%.3f\u00B5W", static_cast<double>(watts * 1000000.0f));
    if (watts < 1.0f)
        return format("%.3fmW", static_cast<double>(watts * 1000.0f));
    return format("%.3fW", static_cast<double>(watts));
}

std::string currentText(float vin, float r1, float r2) { return "Current: " + amperesText(currentMagnitude(vin, r1, r2)); }

std::string powerText(float vin, float r1, float r2)
{
    // The magnitude carries no sign, so multiplying by Vin itself makes the power negative for a
    // negative Vin.
    return "Power: " + wattsText(currentMagnitude(vin, r1, r2) * vin); // signed by Vin
}
