/// \file The resistor colour code (IEC 60062) as the scene's models show it.
#include "ResistorModel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Entries 0 to 9 are the digit colours, and also the multipliers x1 to x10^9.
constexpr ResistorModel::Colour bandColourTable[15] = {
    {0, 0, 0, 255},       // black
    {81, 45, 12, 255},    // brown; tolerance band of a 1 % resistor
    {254, 0, 0, 255},     // red
    {255, 125, 0, 255},   // orange
    {255, 255, 0, 255},   // yellow
    {0, 128, 0, 255},     // green
    {0, 0, 255, 255},     // blue
    {114, 5, 222, 255},   // violet
    {128, 128, 128, 255}, // grey
    {255, 255, 255, 255}, // white
    {182, 143, 8, 255},   // gold: tolerance band of a 5 % resistor; multiplier x0.1
    {167, 167, 167, 255}, // silver: multiplier x0.01
    {255, 204, 153, 255}, // beige body of a 5 % resistor
    {89, 207, 218, 255},  // light-blue body of a 1 % resistor
    {226, 226, 226, 255}, // leads
};

enum Entry { brown = 1, red = 2, green = 5, blue = 6, violet = 7, gold = 10, silver = 11, body5 = 12, body1 = 13, leads = 14 };

// The tolerance bands of IEC 60062; 20 % has none.
struct ToleranceColour {
    float percent;
    int entry;
};
constexpr ToleranceColour toleranceColours[] = {
    {0.1f, violet}, {0.25f, blue}, {0.5f, green}, {1, brown}, {2, red}, {5, gold}, {10, silver},
};

} // namespace

ResistorModel::ResistorModel(float x, float y, float z) : position_{x, y, z}
{
    leadColour_ = bandColourTable[leads];
    bodyColour_ = bandColourTable[body5];
    setBand(4, gold);
    setBand(5, body5);
    tolerance_ = 5;
    setValue(1000);
}

void ResistorModel::setToleranceBand(bool fivePercent) { setTolerance(fivePercent ? 5 : 1); }

void ResistorModel::setTolerance(float percent)
{
    tolerance_ = percent;
    const int body = threeDigits() ? body1 : body5;
    int band = body; // no colour: the band does not show
    for (const auto& [tolerance, entry] : toleranceColours) {
        if (tolerance == percent)
            band = entry;
    }
    bodyColour_ = bandColourTable[body];
    if (threeDigits()) {
        setBand(5, band);
    } else {
        setBand(4, band);
        setBand(5, body5); // the body colour: a two-digit resistor has no fifth band
    }
}

void ResistorModel::setValue(float ohms)
{
    value_ = ohms;
    // A float is seldom the decimal it stands for (17.8 is 17.799999237), and cutting its digits
    // would show the value below. Six significant digits are about what a float holds, so the
    // digits are cut from the value rounded to them. A negative zero is still zero ohms; "%f"
    // would print it with a sign.
    char rounded[32];
    std::snprintf(rounded, sizeof rounded, "%.5e", ohms == 0 ? 0.0 : double(ohms));
    char text[100];
    std::snprintf(text, sizeof text, "%f", std::strtod(rounded, nullptr));
    // Negative values, infinity and not-a-number print without a leading digit. Any text that
    // starts with one is "%f" output: digits, a point and six decimals, so every position
    // read below holds a digit.
    if (text[0] < '0' || text[0] > '9')
        return;
    const auto digits = int(std::strcspn(text, "."));
    const auto d = [&](int k) { return text[k] - '0'; };

    if (!threeDigits()) {
        if (text[0] == '0') {
            if (text[2] == '0') { // below 0.1: a x0.001 multiplier has no colour, so it hides
                setBand(1, d(3));
                setBand(2, d(4));
                setBand(3, body5);
            } else {
                setBand(1, d(2));
                setBand(2, d(3));
                setBand(3, silver);
            }
        } else if (digits == 1) {
            setBand(1, d(0));
            setBand(2, d(2));
            setBand(3, gold);
        } else if (digits <= 8) {
            setBand(1, d(0));
            setBand(2, d(1));
            setBand(3, digits - 2);
        }
    } else {
        if (text[0] == '0') {
            setBand(1, d(2));
            setBand(2, d(3));
            setBand(3, d(4));
            setBand(4, body1);
        } else if (digits == 1) {
            setBand(1, d(0));
            setBand(2, d(2));
            setBand(3, d(3));
            setBand(4, silver);
        } else if (digits == 2) {
            setBand(1, d(0));
            setBand(2, d(1));
            setBand(3, d(3));
            setBand(4, gold);
        } else if (digits <= 8) {
            setBand(1, d(0));
            setBand(2, d(1));
            setBand(3, d(2));
            setBand(4, digits - 3);
        }
    }
}

void ResistorModel::setRotation(float x, float y, float z) { rotation_ = {x, y, z}; }

const ResistorModel::Colour& ResistorModel::bandColour(int band) const
{
    if (band < 1 || band > 5)
        throw std::out_of_range("ResistorModel::bandColour: band " + std::to_string(band) +
                                " does not exist; bands are numbered 1 to 5");
    return bandColours_[band - 1];
}

void ResistorModel::setBand(int band, int entry) { bandColours_[band - 1] = bandColourTable[entry]; }
