/// \file Names for the scene's colours.
#include "ColourNames.h"

#include <cstdlib>

std::string colourName(const std::array<std::uint8_t, 4>& rgba, int tolerance)
{
    struct Named {
        const char* name;
        std::array<std::uint8_t, 4> colour;
    };
    // Red is 254 on purpose.
    static const Named names[] = {
        {"black", {0, 0, 0, 255}},        {"brown", {81, 45, 12, 255}},       {"red", {254, 0, 0, 255}},
        {"orange", {255, 125, 0, 255}},   {"yellow", {255, 255, 0, 255}},     {"green", {0, 128, 0, 255}},
        {"blue", {0, 0, 255, 255}},       {"violet", {114, 5, 222, 255}},     {"grey", {128, 128, 128, 255}},
        {"white", {255, 255, 255, 255}},  {"gold", {182, 143, 8, 255}},       {"silver", {167, 167, 167, 255}},
        {"beige", {255, 204, 153, 255}},  {"lightblue", {89, 207, 218, 255}}, {"leadgrey", {226, 226, 226, 255}},
        {"transparent", {0, 0, 0, 0}},
    };
    for (const auto& n : names) {
        bool near = true;
        for (int i = 0; i < 4; ++i)
            near = near && std::abs(int(rgba[i]) - int(n.colour[i])) <= tolerance;
        if (near)
            return n.name;
    }
    return "(" + std::to_string(rgba[0]) + "," + std::to_string(rgba[1]) + "," + std::to_string(rgba[2]) + "," +
           std::to_string(rgba[3]) + ")";
}
