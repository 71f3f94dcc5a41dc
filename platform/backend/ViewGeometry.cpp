/// \file Where views stand in their window.
#include "backend/ViewGeometry.h"

#include "ui/View.h"

#include <algorithm>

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

int chooseScale(ui::Size points, int width, int height)
{
    // Below 2 the only whole scale left is 1, used even on a display too small for it.
    return points.width * 2 <= width && points.height * 2 <= height ? 2 : 1;
}

} // namespace backend
