/// \file The voltage keypad's input rules.
#include "panels/KeypadEntry.h"

#include "foundation/Text.h"

namespace panels {

namespace {
constexpr long pointTag = 10;
constexpr long clearTag = 11;
} // namespace

void KeypadEntry::press(long tag)
{
    // Negative tags are no digits: no key may put a minus sign on the display.
    if (tag >= 0 && tag <= 9) {
        if (!firstCharacter_) {
            display_ += foundation::format("%ld", tag);
        } else if (tag != 0) { // a leading zero cannot be typed
            display_ = foundation::format("%ld", tag);
            firstCharacter_ = false;
        }
    } else if (tag == clearTag) {
        decimalPointUsed_ = false;
        firstCharacter_ = true;
        display_ = std::string("0"); // not from a literal: GCC 12 warns falsely (-Wrestrict) on that
    } else if (tag == pointTag && !decimalPointUsed_) {
        decimalPointUsed_ = true;
        display_ = firstCharacter_ ? "." : display_ + ".";
        firstCharacter_ = false;
    }
}

std::string StripTrailingZeroes(std::string_view text)
{
    size_t point = text.find('.');
    if (point == std::string_view::npos)
        return std::string(text);
    // Walk back from the end while the tail reads as zero, but not past the point.
    auto i = static_cast<std::ptrdiff_t>(text.size());
    while (foundation::floatValue(text.substr(static_cast<size_t>(i))) == 0) {
        --i;
        if (i < static_cast<std::ptrdiff_t>(point))
            break;
    }
    return std::string(text.substr(0, static_cast<size_t>(i + 1)));
}

std::string keypadDoneText(std::string_view voltageName, std::string_view display)
{
    std::string value = StripTrailingZeroes(display) + "V";
    return foundation::format("%.*s: %s", static_cast<int>(voltageName.size()), voltageName.data(), value.c_str());
}

} // namespace panels
