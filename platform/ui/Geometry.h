/// \file Points, sizes and rectangles in points, y growing downwards.
#pragma once

namespace ui {

/// How far a frame may reach, in points, and how large a text may be: far beyond any screen, and
/// well within what the drawing's integer units (1/1024 point) can hold.
constexpr double maxFrameExtent = 100000;
constexpr double maxFontSize = 1000;

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

} // namespace ui
