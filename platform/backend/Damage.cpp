/// \file Damage tracking.
#include "backend/Damage.h"

#include "backend/Look.h"
#include "backend/ViewGeometry.h"
#include "gl/EAGL.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace backend {

namespace {

// More rectangles than this cost more in drawing set-up than the pixels they spare.
constexpr size_t mostRects = 12;

bool overlapsOrTouches(const PixelRect& a, const PixelRect& b)
{
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

bool overlaps(const PixelRect& a, const PixelRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

PixelRect hull(const PixelRect& a, const PixelRect& b)
{
    int x = std::min(a.x, b.x);
    int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// The first byte where two rows differ (they do somewhere), compared sixteen bytes at a time.
size_t firstDifference(const std::uint8_t* a, const std::uint8_t* b, size_t n)
{
    size_t i = 0;
    while (i + 16 <= n && std::memcmp(a + i, b + i, 16) == 0)
        i += 16;
    while (a[i] == b[i])
        ++i;
    return i;
}

size_t lastDifference(const std::uint8_t* a, const std::uint8_t* b, size_t n)
{
    size_t end = n;
    while (end >= 16 && std::memcmp(a + end - 16, b + end - 16, 16) == 0)
        end -= 16;
    while (a[end - 1] == b[end - 1])
        --end;
    return end - 1;
}

// Where `now` differs from `kept`, which then takes the new pixels, in pixels (4 bytes each):
// one rectangle for each band of rows that changed, so two objects apart cost two small
// rectangles and not the one that holds both. Bands with few unchanged rows between are one.
std::vector<PixelRect> changedPixels(std::vector<std::uint8_t>& kept, const std::vector<std::uint8_t>& now, int width,
                                     int height)
{
    constexpr int joinedGap = 16; // rows
    if (kept.size() != now.size()) {
        kept = now;
        kept.shrink_to_fit(); // nothing kept of a larger frame
        return {PixelRect{0, 0, width, height}};
    }
    std::vector<PixelRect> bands;
    size_t stride = static_cast<size_t>(width) * 4;
    int top = -1, bottom = -1, left = width, right = -1;
    auto endBand = [&] {
        if (top >= 0)
            bands.push_back({left, top, right - left + 1, bottom - top + 1});
        top = -1;
        left = width;
        right = -1;
    };
    for (int y = 0; y < height; ++y) {
        std::uint8_t* old = kept.data() + y * stride;
        const std::uint8_t* fresh = now.data() + y * stride;
        if (std::memcmp(old, fresh, stride) == 0)
            continue;
        if (top >= 0 && y - bottom > joinedGap)
            endBand();
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, static_cast<int>(firstDifference(old, fresh, stride) / 4));
        right = std::max(right, static_cast<int>(lastDifference(old, fresh, stride) / 4));
        std::memcpy(old, fresh, stride);
    }
    endBand();
    return bands;
}

// Views drawn whole whenever they are drawn: texts, of which Cairo leaves out whole rows of a
// glyph that a clip cuts, and the rounded faces of fields and keys, whose cut antialiased
// corners come out otherwise than uncut ones.
bool drawnWhole(const ui::View& view)
{
    return dynamic_cast<const ui::Label*>(&view) || dynamic_cast<const ui::Control*>(&view) ||
           dynamic_cast<const ui::PickerView*>(&view);
}

// Where the shown views that are drawn whole stand, in window points, of those held by `view`
// (at `origin`) and not covered; `firstOver` becomes the count of them drawn before `layer`
// when the walk reaches it.
void collectWholeRects(const ui::View& view, ui::Point origin, std::vector<ui::Rect>& rects, const ui::View* layer,
                       size_t& firstOver)
{
    const std::vector<bool> covered = coveredSubviews(view, true);
    for (size_t i = 0; i < view.subviews().size(); ++i) {
        const ui::View& subview = *view.subviews()[i];
        if (subview.isHidden() || (!covered.empty() && covered[i]))
            continue;
        if (&subview == layer)
            firstOver = rects.size();
        ui::Rect frame = shownFrame(subview);
        ui::Rect box{origin.x + frame.x, origin.y + frame.y, frame.width, frame.height};
        if (drawnWhole(subview))
            rects.push_back(box);
        collectWholeRects(subview, box.origin(), rects, layer, firstOver);
    }
}

bool inside(const PixelRect& inner, const PixelRect& outer) { return hull(inner, outer) == outer; }

} // namespace

Damage::Damage(ui::Size size, double scale) : size_(size), scale_(scale) {}

Damage::~Damage()
{
    // Another observer the window has taken since is not this one's to end.
    if (window_ && window_->displayObserver() == this)
        window_->setDisplayObserver(nullptr);
}

void Damage::observe(ui::Window& window)
{
    window_ = &window;
    window.setDisplayObserver(this);
}

void Damage::viewNeedsDisplay(const ui::View& view)
{
    heard_ = true;
    if (isInsideHiddenView(view))
        return;
    ui::Rect drawn = subtreeRect(view, rectInWindow(view));
    if (auto* host = dynamic_cast<const gl::LayerHost*>(&view)) {
        if (host->layer().presentCount() != layerFrames_[host].presentCount) {
            addPresent(view, *host, rectInWindow(view));
            return;
        }
    }
    add(drawn);
    if (auto before = drawnWhileMoving_.find(&view); before != drawnWhileMoving_.end()) {
        add(before->second);
        drawnWhileMoving_.erase(before);
    }
    if (view.presentationFrame() != view.frame())
        drawnWhileMoving_[&view] = drawn;
}

PixelRect Damage::pixelsOf(const ui::Rect& area) const
{
    int width = pixelLength(size_.width, scale_);
    int height = pixelLength(size_.height, scale_);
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
    if (layerView_ && overlaps(rect, layerBox_))
        beneathChanged_ = true;
    addPixels(rects_, rect);
}

void Damage::addPixels(std::vector<PixelRect>& rects, PixelRect rect)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // Merge with every rectangle it meets, again with each grown result, so none overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            if (overlapsOrTouches(*it, rect)) {
                rect = hull(*it, rect);
                rects.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects.push_back(rect);
    if (rects.size() > mostRects) {
        PixelRect all = rects.front();
        for (auto& r : rects)
            all = hull(all, r);
        rects = {all};
    }
}

void Damage::addPresent(const ui::View& view, const gl::LayerHost& host, const ui::Rect& drawn)
{
    // One layer's changes at a time can be drawn over a backdrop kept from before.
    const bool overBackdrop = !layerView_ || layerView_ == &view || layerRects_.empty();
    if (overBackdrop && (layerView_ != &view || layerBox_ != pixelsOf(drawn))) {
        layerView_ = &view;
        layerBox_ = pixelsOf(drawn);
        beneathChanged_ = true; // another layer, or moved: what the backdrop holds is not beneath it
    }
    const CAEAGLLayer& layer = host.layer();
    LayerFrame& frame = layerFrames_[&host];
    frame.presentCount = layer.presentCount();
    int width = layer.imageWidth();
    int height = layer.imageHeight();
    if (width <= 0 || height <= 0) {
        add(drawn);
        return;
    }
    // Stretched with a filter, an image pixel reaches into the pixels shown for its neighbours.
    const bool stretched = std::lround(drawn.width * scale_) != width || std::lround(drawn.height * scale_) != height;
    double sx = drawn.width / width;
    double sy = drawn.height / height;
    for (PixelRect c : changedPixels(frame.pixels, layer.image(), width, height)) {
        if (stretched) {
            int left = std::max(0, c.x - 1), top = std::max(0, c.y - 1);
            c = {left, top, std::min(width, c.x + c.width + 1) - left, std::min(height, c.y + c.height + 1) - top};
        }
        const ui::Rect changed{drawn.x + c.x * sx, drawn.y + c.y * sy, c.width * sx, c.height * sy};
        if (overBackdrop)
            addPixels(layerRects_, pixelsOf(changed));
        else
            add(changed);
    }
}

void Damage::addEverything()
{
    add({0, 0, size_.width, size_.height});
    beneathChanged_ = true; // also beneath a layer not yet presented
    heard_ = true;          // anything may have changed
}

Damage::Taken Damage::take()
{
    // A moving view has moved on since the window last told of it, by up to a refresh interval.
    for (ui::View* view : ui::View::movingViews())
        if (window_ && view->window() == window_)
            viewNeedsDisplay(*view);
    Taken taken;
    taken.layerView = layerView_;
    taken.layerBox = layerBox_;
    taken.beneathChanged = std::exchange(beneathChanged_, false);
    if (rects_.empty() && layerRects_.empty())
        return taken;
    std::vector<PixelRect> wholeViews;
    size_t firstOver = 0;
    if (window_ && !window_->isHidden()) {
        std::vector<ui::Rect> boxes;
        collectWholeRects(*window_, {0, 0}, boxes, layerView_, firstOver);
        for (const ui::Rect& box : boxes)
            wholeViews.push_back(pixelsOf(box));
    }
    // The layer's changes are drawn like any other damage where the backdrop cannot serve: when
    // it is out of date, or where a text, field or key over the layer would be cut.
    for (const PixelRect& rect : layerRects_) {
        const bool underWholeView = std::any_of(wholeViews.begin() + static_cast<long>(firstOver), wholeViews.end(),
                                                [&](const PixelRect& w) { return overlaps(rect, w); });
        if (taken.beneathChanged || underWholeView || !inside(rect, layerBox_))
            addPixels(rects_, rect);
        else
            taken.layerRects.push_back(rect);
    }
    layerRects_.clear();
    if (!rects_.empty())
        widenToWholeViews(wholeViews);
    taken.rects.swap(rects_);
    return taken;
}

void Damage::widenToWholeViews(const std::vector<PixelRect>& wholeViews)
{
    // Each such view a rectangle cuts joins it; the grown rectangle may cut others, and merging
    // may join rectangles, so until nothing changes.
    for (bool grew = true; grew;) {
        grew = false;
        std::vector<PixelRect> rects;
        rects.swap(rects_);
        for (PixelRect rect : rects) {
            for (const PixelRect& whole : wholeViews)
                if (overlaps(rect, whole) && hull(rect, whole) != rect) {
                    rect = hull(rect, whole);
                    grew = true;
                }
            addPixels(rects_, rect);
        }
    }
}

} // namespace backend
