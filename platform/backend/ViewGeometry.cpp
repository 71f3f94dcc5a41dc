/// \file Where views stand in their window.
#include "backend/ViewGeometry.h"

#include "ui/Window.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace backend {

ui::Rect shownFrame(const ui::View& view) { return view.presentationFrame(); }

ui::Rect rectInWindow(const ui::View& view)
{
    ui::Rect rect = view.bounds();
    // The root's own frame is its place on the screen, not part of the window's coordinates.
    for (const ui::View* v = &view; v->superview(); v = v->superview()) {
        ui::Rect frame = shownFrame(*v);
        rect.x += frame.x;
        rect.y += frame.y;
        if (v == &view) {
            rect.width = frame.width;
            rect.height = frame.height;
        }
    }
    return rect;
}

bool isInsideHiddenView(const ui::View& view)
{
    for (const ui::View* v = view.superview(); v; v = v->superview())
        if (v->isHidden())
            return true;
    return false;
}

ui::Rect subtreeRect(const ui::View& view, ui::Rect rect)
{
    const ui::Point origin = rect.origin();
    for (auto& subview : view.subviews()) {
        ui::Rect frame = shownFrame(*subview);
        rect = unite(rect, subtreeRect(*subview, {origin.x + frame.x, origin.y + frame.y, frame.width, frame.height}));
    }
    return rect;
}

bool intersects(const ui::Rect& a, const ui::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

ui::Rect unite(const ui::Rect& a, const ui::Rect& b)
{
    double x = std::min(a.x, b.x);
    double y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

Fit fitScreen(ui::Size points, int width, int height)
{
    double scale = std::min({width / points.width, height / points.height, largestScaleStep});
    if (!(scale > 0))
        return {};
    return {scale, (width - pixelLength(points.width, scale)) / 2, (height - pixelLength(points.height, scale)) / 2};
}

int pixelLength(double points, double scale) { return static_cast<int>(std::lround(points * scale)); }

double chooseScale(ui::Size points, int width, int height, double dpi)
{
    // Plain displays get 2, as the screen was made for; a desktop that asks for more gets more.
    double wanted = 2 * std::max(1.0, dpi / 96);
    double chosen = scaleSteps[0];
    for (double step : scaleSteps)
        if (step <= wanted + 1e-9 && pixelLength(points.width, step) <= width && pixelLength(points.height, step) <= height)
            chosen = step;
    return chosen;
}

double stepScale(double scale, int direction, double largest)
{
    // A scale a hair off a step (one the window was resized to) counts as that step.
    constexpr double near = 1e-6;
    if (direction > 0) {
        for (double step : scaleSteps)
            if (step > scale + near)
                return step <= largest + near ? step : scale;
    } else {
        for (auto step = std::rbegin(scaleSteps); step != std::rend(scaleSteps); ++step)
            if (*step < scale - near)
                return *step;
    }
    return scale;
}

namespace {

void needLayout(ui::View& view)
{
    view.setNeedsLayout();
    for (auto& subview : view.subviews())
        needLayout(*subview);
}

} // namespace

void rescale(ui::Window& window, double scale)
{
    ui::Screen::mainScreen().setScale(scale);
    needLayout(window);
}

} // namespace backend
