/// \file Value text parsing and formatting, in single precision throughout.
#include "calc/ValueText.h"

#include "calc/DividerArithmetic.h"
#include "foundation/Text.h"


using foundation::format;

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
    static const auto notPartOfANumber = foundation::CharacterSet::withCharactersInString("0123456789-.").invertedSet();
    return foundation::floatValue(foundation::trimmingCharactersInSet(text, notPartOfANumber));
}

std::string resistanceText(float ohms)
{
    if (ohms >= 1000000.0f)
        return format("%0.3fM", static_cast<double>(ohms / 1000000.0f));
    if (ohms >= 1000.0f)
        return format("%0.3fK", static_cast<double>(ohms / 1000.0f));
    return format("%0.3f", static_cast<double>(ohms));
}

std::string currentText(float vin, float r1, float r2)
{
    float current = currentMagnitude(vin, r1, r2);
    if (static_cast<double>(current) < 0.001)
        return format("Current: %.3f\u00B5A", static_cast<double>(current * 1000000.0f));
    if (current < 1.0f)
        return format("Current: %.3fmA", static_cast<double>(current * 1000.0f));
    return format("Current: %.3fA", static_cast<double>(current));
}

std::string powerText(float vin, float r1, float r2)
{
    float power = currentMagnitude(vin, r1, r2) * vin; // signed by Vin: a negative power takes the µW form
    if (static_cast<double>(power) < 0.001)
        return format("Power: %.3f\u00B5W", static_cast<double>(power * 1000000.0f));
    if (power < 1.0f)
        return format("Power: %.3fmW", static_cast<double>(power * 1000.0f));
    return format("Power: %.3fW", static_cast<double>(power));
}
