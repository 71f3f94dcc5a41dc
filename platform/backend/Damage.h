/// \file The parts of the window that must be drawn again, gathered from the window's
/// display observer and kept in whole pixels of the screen.
#pragma once

#include "ui/Geometry.h"
#include "ui/Window.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace gl {
class LayerHost;
}

namespace backend {

/// A rectangle of whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

class Damage : public ui::DisplayObserver {
public:
    /// Damage of a window of `size` points drawn at `scale` pixels a point.
    Damage(ui::Size size, double scale);
    ~Damage() override;
    Damage(const Damage&) = delete;
    Damage& operator=(const Damage&) = delete;

    /// Becomes the display observer of `window`, which must outlive it, until it is destroyed.
    void observe(ui::Window& window);
    void viewNeedsDisplay(const ui::View& view) override;

    /// Marks `area` (window points) as to be drawn again.
    void add(const ui::Rect& area);
    void addEverything();
    bool empty() const { return rects_.empty() && layerRects_.empty(); }
    /// Whether any view was reported since the last call, also one whose change draws nothing
    /// (a view off the screen, or hidden): for what describes the views rather than draws them.
    bool takeHeard() { return std::exchange(heard_, false); }
    /// What is to be drawn again, in pixels of the screen.
    struct Taken {
        /// To be drawn with all they hold, back to front; they do not overlap one another.
        std::vector<PixelRect> rects;
        /// Where nothing but the frame of `layerView`'s GL layer changed, and no text, field or key
        /// is drawn over it: what lies beneath the layer there has stayed as it was since the last
        /// take whose `beneathChanged` was true. They may overlap `rects`.
        std::vector<PixelRect> layerRects;
        /// Compared, never followed: the view may be gone by the time the taken damage is drawn.
        const ui::View* layerView = nullptr;
        /// Where that view stood at its last present.
        PixelRect layerBox;
        /// Whether anything beneath (or over) the layer changed since the last take.
        bool beneathChanged = false;
    };
    /// The damage, as a few rectangles; clears it. Views that are moving count where they stand
    /// at the clock's present, so the pixels are right when drawn at that same instant; a text,
    /// field or key the damage cuts is taken whole.
    Taken take();

private:
    PixelRect pixelsOf(const ui::Rect& area) const;
    /// Adds `rect` to `rects`, merged with every rectangle it meets.
    static void addPixels(std::vector<PixelRect>& rects, PixelRect rect);
    /// Grows the damage to hold every text, field and key in `wholeViews` it cuts.
    void widenToWholeViews(const std::vector<PixelRect>& wholeViews);
    /// For a GL layer's present: damages only the pixels that differ from its previous frame.
    void addPresent(const ui::View& view, const gl::LayerHost& host, const ui::Rect& drawn);

    ui::Size size_;
    double scale_;
    ui::Window* window_ = nullptr; // the window observed
    std::vector<PixelRect> rects_;
    // Where only one GL layer's frame changed (the first view to present since the last take):
    // the backdrop beneath it, kept by whoever draws, can serve there.
    std::vector<PixelRect> layerRects_;
    const ui::View* layerView_ = nullptr;
    PixelRect layerBox_;
    bool beneathChanged_ = false;
    bool heard_ = false;
    // Where views that a running animation moves were drawn last: the window tells only
    // where such a view is now, and the place it leaves must be drawn again as well.
    std::map<const ui::View*, ui::Rect> drawnWhileMoving_;
    // Each GL layer's last frame as drawn, and the present it came from: a frame the same as
    // the one before (the scene at rest) costs no drawing at all.
    struct LayerFrame {
        std::uint64_t presentCount = 0;
        std::vector<std::uint8_t> pixels;
    };
    std::map<const gl::LayerHost*, LayerFrame> layerFrames_;
};

} // namespace backend
