/// \file The voltage keypad's input rules.
#include "panels/KeypadEntry.h"

#include "foundation/Text.h"

#include <algorithm>

namespace panels {

namespace {
constexpr long pointTag = 10;
constexpr long clearTag = 11;
} // namespace

void KeypadEntry::press(long tag)
{
    refusal_.clear();
    // Negative tags are no digits: no key may put a minus sign on the display.
    if (tag >= 0 && tag <= 9) {
        // Until the first key the display holds the layout's text, none of it typed.
        const auto digits = firstCharacter_ ? 0 : std::count_if(display_.begin(), display_.end(), [](char c) { return c != '.'; });
        const auto decimals = decimalPointUsed_ ? display_.size() - display_.find('.') - 1 : 0;
        if (digits >= mostDigits) {
            refusal_ = foundation::format("%d digits at most: the figures carry no more", mostDigits);
        } else if (decimals >= mostDecimals) {
            refusal_ = foundation::format("%d decimals at most: the figures show no more", mostDecimals);
        } else if (!firstCharacter_) {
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

void KeypadEntry::removeLast()
{
    refusal_.clear();
    if (firstCharacter_) // nothing typed: the display holds the layout's text or the clear key's 0
        return;
    if (display_.back() == '.')
        decimalPointUsed_ = false;
    display_.pop_back();
    if (display_.empty()) {
        display_ = layoutText_;
        firstCharacter_ = true;
    }
}

std::string StripTrailingZeroes(std::string_view text)
{
    const size_t point = text.find('.');
    if (point == std::string_view::npos)
        return std::string(text);
    // The rule reads each tail, from the end back to the point, as a number and stops at the first
    // that is not 0. Read afresh, the tails cost the square of the length; here each reading follows
    // from the shorter tail's, in one pass: a leading digit 0 or white space changes nothing, another
    // digit makes the number non-zero. Only a number that starts with a point is read whole (a tiny
    // fraction reads 0), and no two such numbers share a character.
    bool numberNonZero = false; // the number starting right at the shorter tail, nothing skipped, is not 0
    bool tailNonZero = false;   // the shorter tail reads as a number that is not 0
    for (size_t i = text.size(); i-- > point;) {
        const char c = text[i];
        const bool number = c >= '0' && c <= '9' ? c != '0' || numberNonZero
                            : c == '.'          ? foundation::floatValue(text.substr(i)) != 0
                                                : false;
        tailNonZero = foundation::isWhiteSpace(c) ? tailNonZero : c == '+' || c == '-' ? numberNonZero : number;
        numberNonZero = number;
        if (tailNonZero)
            return std::string(text.substr(0, i + 1));
    }
    return std::string(text.substr(0, point));
}

std::string keypadDoneText(std::string_view voltageName, std::string_view display)
{
    std::string value = StripTrailingZeroes(display) + "V";
    return foundation::format("%.*s: %s", static_cast<int>(voltageName.size()), voltageName.data(), value.c_str());
}

} // namespace panels
