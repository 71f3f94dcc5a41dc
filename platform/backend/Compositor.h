/// \file Which parts of a picture kept between frames are drawn again, and from what.
#pragma once

#include "backend/Damage.h"
#include "backend/ViewGeometry.h"

#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace ui {
class View;
class Window;
} // namespace ui

namespace backend {

class Look;

class Compositor {
public:
    /// Draws with `look`, which must outlive it.
    explicit Compositor(const Look& look) : look_(look) {}
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    /// Brings `surface`, a picture kept between frames that shows `window` as `fit` says (at its
    /// scale, from its offset), up to date: draws what `damage` holds, all at one instant of the
    /// clock. Where only a GL layer changed, what lies beneath it comes from a copy kept since
    /// it last changed. Returns the rectangles drawn, in the surface's pixels.
    std::vector<PixelRect> redraw(cairo_surface_t* surface, const ui::Window& window, const Fit& fit, Damage& damage);

private:
    /// Keeps what lies beneath the layer of `taken` at `fit`, as drawn now.
    void makeBackdrop(const ui::Window& window, const Damage::Taken& taken, const Fit& fit);
    void dropBackdrop();

    const Look& look_;
    // What lies beneath a GL layer's view, kept while it does not change: while only the layer
    // changes (the tumbling resistors), the texts and faces beneath it are not drawn again.
    struct Backdrop {
        cairo_surface_t* pixels = nullptr; // screen pixels of `box`
        const ui::View* view = nullptr;
        PixelRect box;
        double scale = 0;
    } backdrop_;
};

} // namespace backend
