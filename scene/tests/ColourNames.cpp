/// \file Names for the scene's colours.
#include "ColourNames.h"

#include <cmath>
#include <cstdlib>

namespace {

// Turns RGBA bytes into names by two routes over one table. colourName compares the bytes
// themselves, alpha included, while shadeName compares only the direction of the RGB vector, so
// brightness drops out. Both print the four numbers when nothing fits.
struct Named {
    const char* name;
    std::array<std::uint8_t, 4> colour;
};

// Red is 254 on purpose.
const Named names[] = {
    {"black", {0, 0, 0, 255}},        {"brown", {81, 45, 12, 255}},       {"red", {254, 0, 0, 255}},
    {"orange", {255, 125, 0, 255}},   {"yellow", {255, 255, 0, 255}},     {"green", {0, 128, 0, 255}},
    {"blue", {0, 0, 255, 255}},       {"violet", {114, 5, 222, 255}},     {"grey", {128, 128, 128, 255}},
    {"white", {255, 255, 255, 255}},  {"gold", {182, 143, 8, 255}},       {"silver", {167, 167, 167, 255}},
    {"beige", {255, 204, 153, 255}},  {"lightblue", {89, 207, 218, 255}}, {"leadgrey", {226, 226, 226, 255}},
    {"transparent", {0, 0, 0, 0}},
};

std::string numbers(const std::array<std::uint8_t, 4>& rgba)
{
    return "(" + std::to_string(rgba[0]) + "," + std::to_string(rgba[1]) + "," + std::to_string(rgba[2]) + "," +
           std::to_string(rgba[3]) + ")";
}

} // namespace

std::string colourName(const std::array<std::uint8_t, 4>& rgba, int tolerance)
{
    // The first entry in table order wins, not the closest: at tolerance 40, silver's 167 reads as
    // grey, 39 steps away.
    for (const auto& n : names) {
        bool near = true;
        for (int i = 0; i < 4; ++i)
            near = near && std::abs(int(rgba[i]) - int(n.colour[i])) <= tolerance;
        if (near)
            return n.name;
    }
    return numbers(rgba);
}

std::string shadeName(const std::array<std::uint8_t, 4>& rgba)
{
    if (rgba[3] == 0)
        return "transparent";
    const double r = rgba[0], g = rgba[1], b = rgba[2], length = std::sqrt(r * r + g * g + b * b);
    // Also keeps a zero length out of the division below; (6,6,6) has length 10.4 and stops here.
    if (length < 12)
        return "black";
    const char* best = nullptr;
    double bestCosine = std::cos(5 * M_PI / 180); // no further than 5 degrees off
    for (const auto& n : names) {
        const double nr = n.colour[0], ng = n.colour[1], nb = n.colour[2], nLength = std::sqrt(nr * nr + ng * ng + nb * nb);
        // Greys have no hue to match, and a zero length cannot be divided by.
        if (nLength == 0 || (nr == ng && ng == nb))
            continue;
        // Equals 1 for the same hue: (127,0,0) against red, however dark.
        const double cosine = (r * nr + g * ng + b * nb) / (length * nLength);
        if (cosine > bestCosine) {
            bestCosine = cosine;
            best = n.name;
        }
    }
    // Reached without a hue match; red and blue may differ by up to 14.
    if (!best && std::abs(r - g) < 8 && std::abs(g - b) < 8)
        return "neutral";
    return best ? best : numbers(rgba);
}
