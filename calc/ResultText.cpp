/// \file The result as plain text.
#include "calc/ResultText.h"

#include "foundation/Text.h"

#include <charconv>

// Turns label texts into clipboard text: resultText gathers the figures line by line, and
// bareNumber reduces one of them to a plain number. Both rely on holdsFigure, which turns away an
// empty text or one with '?' anywhere.
bool holdsFigure(const std::string& text) { return !text.empty() && text.find('?') == std::string::npos; }

std::string resultText(const ShownFigures& shown)
{
    std::string text;
    auto line = [&](const std::string& caption, const std::string& figure) {
        if (holdsFigure(figure))
            text += caption + figure + '\n';
    };
    line("", shown.vIn);
    line("", shown.vInHi);
    line("", shown.vInLo);
    line("R1: ", shown.r1);
    line("R2: ", shown.r2);
    line("", shown.vOut);
    line("", shown.vOutHi);
    line("", shown.vOutLo);
    line("", shown.current);
    line("", shown.power);
    for (const std::string& more : shown.more)
        line("", more);
    return text;
}

std::string bareNumber(const std::string& text)
{
    if (!holdsFigure(text))
        return "";
    // Without ": " the whole text is kept, so "4.7K 5%" passes through to the cut at the space.
    std::string figure = text.substr(text.find(": ") == std::string::npos ? 0 : text.find(": ") + 2);
    figure = figure.substr(0, figure.find(' ')); // a resistor's tolerance follows
    double factor = 1;
    if (!figure.empty() && (figure.back() == 'V' || figure.back() == 'K' || figure.back() == 'M')) {
        // "4.7K" becomes "4.7" with factor 1000, giving "4700"; a V is only dropped.
        factor = figure.back() == 'K' ? 1e3 : figure.back() == 'M' ? 1e6 : 1;
        figure.pop_back();
    }
    double value = 0;
    auto [end, error] = std::from_chars(figure.data(), figure.data() + figure.size(), value);
    // Parsing stops at the first character it cannot read, so leftovers count as failure too.
    if (error != std::errc() || end != figure.data() + figure.size())
        return "";
    // Enough digits for every figure the screen shows, and none of a double's noise.
    return foundation::format("%.10g", value * factor);
}
