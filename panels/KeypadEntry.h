/// \file The voltage keypad's input rules: what each key does to the display, and the Done text.
#pragma once

#include <string>
#include <string_view>

namespace panels {

/// The typed text and the two flags of the keypad. It knows no labels, controls or sounds:
/// `KeypadController` passes each key's tag in and shows `display()`.
class KeypadEntry {
public:
    /// Starts as after the clear key, but showing `display`, the text the layout gives the display.
    explicit KeypadEntry(std::string display) : layoutText_(display), display_(std::move(display)) {}

    /// Single precision carries about seven significant digits, and every readout shows three
    /// decimals: an entry holds no more, so that each figure computed from it can be shown.
    static constexpr int mostDigits = 7;
    static constexpr int mostDecimals = 3;

    /// Applies the key with `tag`: 0-9 the digit, 10 the point, 11 clear; any other tag does
    /// nothing. A digit beyond `mostDigits` in all or `mostDecimals` after the point is refused.
    void press(long tag);
    /// Takes back the last character typed since the start or the clear key; with none left, the
    /// display shows the layout's text again, in the state of the start.
    void removeLast();

    const std::string& display() const { return display_; }
    bool firstCharacter() const { return firstCharacter_; }
    bool decimalPointUsed() const { return decimalPointUsed_; }
    /// Why the last key changed nothing, in words, when it was a digit refused for the length;
    /// empty after any other key.
    const std::string& refusal() const { return refusal_; }

private:
    std::string layoutText_;
    std::string display_;
    bool firstCharacter_ = true;
    bool decimalPointUsed_ = false;
    std::string refusal_;
};

/// `text` without the zeros that end its fraction, and without the point when nothing is left
/// behind it ("5.000" is "5", ".00" is empty). A text without a point is returned unchanged.
std::string StripTrailingZeroes(std::string_view text);

/// The label text that Done writes: "Vin: 5V" for the name "Vin" and the display "5.000".
std::string keypadDoneText(std::string_view voltageName, std::string_view display);

} // namespace panels
