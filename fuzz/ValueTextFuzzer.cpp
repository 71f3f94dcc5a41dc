/// \file Keys typed on the keypad, Done, and the figure read back from the label: the reading
/// must be the typed number correctly rounded to a float.
#include "calc/ValueText.h"
#include "foundation/Text.h"
#include "panels/KeypadEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The number a keypad display shows, correctly rounded to a float (glibc's strtof rounds
// correctly); an empty display or a lone point is 0.
float reference(const std::string& display)
{
    return display.empty() || display == "." ? 0.0f : std::strtof(display.c_str(), nullptr);
}

bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

// Each byte is a key's tag: 0-9 digits, 10 the point, 11 clear; any other does nothing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    panels::KeypadEntry entry("0");
    for (size_t i = 0; i < size; ++i)
        entry.press(data[i] % 16);
    const std::string& display = entry.display();
    if (display.find_first_not_of("0123456789.") != std::string::npos || std::count(display.begin(), display.end(), '.') > 1)
        std::abort(); // the keypad typed something that is no number
    const float expected = reference(display);
    if (!same(foundation::floatValue(display), expected))
        std::abort();
    const std::string stripped = panels::StripTrailingZeroes(display);
    if (!same(reference(stripped), expected))
        std::abort(); // stripping the zeros changed the number
    if (!same(myFloatValue(panels::keypadDoneText("Vin", display)), expected))
        std::abort();
    return 0;
}
