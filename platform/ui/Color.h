/// \file Colours as red, green, blue and alpha between 0 and 1.
#pragma once

namespace ui {

struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    static Color colorWithRed(float red, float green, float blue, float alpha) { return {red, green, blue, alpha}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

} // namespace ui
