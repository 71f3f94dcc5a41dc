/// \file The result as plain text.
#include "calc/ResultText.h"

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
    return text;
}
