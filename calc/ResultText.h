/// \file The main screen's result as plain text for the clipboard, built from what its labels show.
#pragma once

#include <string>
#include <vector>

/// The texts the main screen's figure labels show, each empty when its label is hidden.
struct ShownFigures {
    std::string vIn{}, vInHi{}, vInLo{};
    std::string r1{}, r2{};
    std::string vOut{}, vOutHi{}, vOutLo{};
    std::string current{}, power{};
    std::vector<std::string> more{}; // figures shown beside these, one a line, after them
};

/// One figure a line, in the screen's order (Vin with its bounds, R1, R2, Vout with its bounds,
/// current, power, then `more`), each exactly as shown; a resistor's line starts with its caption ("R1: "),
/// which stands beside its field. Empty texts and value fields still showing "?" are left out,
/// as they hold no figure; so nothing shown gives the empty text.
std::string resultText(const ShownFigures& shown);

/// The number alone of what a value field shows, as a spreadsheet takes it: the volts of
/// "Vout: 8.163V" (8.163), the ohms of "4.7K 5%" (4700); empty when it holds no figure.
std::string bareNumber(const std::string& text);

/// Whether `text`, a value field's, holds a figure: it does not still show "?".
bool holdsFigure(const std::string& text);
