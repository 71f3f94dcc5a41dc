/// \file Damage tracking.
#include "backend/Damage.h"

#include "backend/ViewGeometry.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

// More rectangles than this cost more in drawing set-up than the pixels they spare.
constexpr size_t mostRects = 12;

bool overlapsOrTouches(const PixelRect& a, const PixelRect& b)
{
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

PixelRect hull(const PixelRect& a, const PixelRect& b)
{
    int x = std::min(a.x, b.x);
    int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// A view and everything it holds: subviews may reach outside their superview.
ui::Rect subtreeRect(const ui::View& view, ui::Rect rect)
{
    for (auto& subview : view.subviews()) {
        ui::Rect frame = shownFrame(*subview);
        ui::Rect inner = subtreeRect(*subview, {rect.x + frame.x, rect.y + frame.y, frame.width, frame.height});
        rect = unite(rect, inner);
    }
    return rect;
}

} // namespace

Damage::Damage(ui::Size size, int scale) : size_(size), scale_(scale) {}

Damage::~Damage()
{
    if (observing_)
        ui::View::setDisplayObserver({});
}

void Damage::observe(const ui::Window& window)
{
    observing_ = true;
    ui::View::setDisplayObserver([this, &window](const ui::View& view) {
        if (windowOf(view) != &window || isInsideHiddenView(view))
            return;
        ui::Rect drawn = subtreeRect(view, rectInWindow(view));
        add(drawn);
        if (auto before = drawnWhileMoving_.find(&view); before != drawnWhileMoving_.end()) {
            add(before->second);
            drawnWhileMoving_.erase(before);
        }
        if (view.presentationFrame() != view.frame())
            drawnWhileMoving_[&view] = drawn;
    });
}

PixelRect Damage::pixelsOf(const ui::Rect& area) const
{
    int width = static_cast<int>(std::lround(size_.width * scale_));
    int height = static_cast<int>(std::lround(size_.height * scale_));
    // Frames may hold any number, not-a-number too: clamp before turning into an integer.
    auto clamped = [](double pixels, int limit) {
        return std::isnan(pixels) ? 0 : static_cast<int>(std::clamp(pixels, 0.0, static_cast<double>(limit)));
    };
    int left = clamped(std::floor(area.x * scale_), width);
    int top = clamped(std::floor(area.y * scale_), height);
    int right = clamped(std::ceil((area.x + area.width) * scale_), width);
    int bottom = clamped(std::ceil((area.y + area.height) * scale_), height);
    return {left, top, right - left, bottom - top};
}

void Damage::add(const ui::Rect& area)
{
    PixelRect rect = pixelsOf(area);
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // Merge with every rectangle it meets, again with each grown result, so none overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (overlapsOrTouches(*it, rect)) {
                rect = hull(*it, rect);
                rects_.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(rect);
    if (rects_.size() > mostRects) {
        PixelRect all = rects_.front();
        for (auto& r : rects_)
            all = hull(all, r);
        rects_ = {all};
    }
}

void Damage::addEverything() { add({0, 0, size_.width, size_.height}); }

std::vector<PixelRect> Damage::take()
{
    std::vector<PixelRect> taken;
    taken.swap(rects_);
    return taken;
}

} // namespace backend
