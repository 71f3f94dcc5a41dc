/// \file The damaged-frame compositor.
#include "backend/Compositor.h"

#include "backend/Look.h"
#include "foundation/Clock.h"

#include <cairo.h>

namespace backend {

Compositor::~Compositor() { dropBackdrop(); }

std::vector<PixelRect> Compositor::redraw(cairo_surface_t* surface, const ui::Window& window, const Fit& fit, Damage& damage)
{
    // Moving views are damaged and drawn where they stand at this one instant.
    foundation::ClockFreeze frame;
    Damage::Taken taken = damage.take();
    if (taken.beneathChanged || taken.layerRects.empty())
        dropBackdrop(); // out of date, or not needed while the layer stands still
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, fit.x, fit.y);
    cairo_scale(cr, fit.scale, fit.scale);
    auto points = [&](const PixelRect& r) {
        return ui::Rect{r.x / fit.scale, r.y / fit.scale, r.width / fit.scale, r.height / fit.scale};
    };
    for (const PixelRect& r : taken.rects)
        look_.draw(cr, window, points(r));
    if (!taken.layerRects.empty() &&
        !(backdrop_.pixels && backdrop_.view == taken.layerView && backdrop_.box == taken.layerBox && backdrop_.scale == fit.scale))
        makeBackdrop(window, taken, fit);
    for (const PixelRect& r : taken.layerRects) {
        // The backdrop's pixels as they are, then the layer and what lies over it.
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, fit.x + r.x, fit.y + r.y, r.width, r.height);
        cairo_set_source_surface(cr, backdrop_.pixels, fit.x + backdrop_.box.x, fit.y + backdrop_.box.y);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_fill(cr);
        cairo_restore(cr);
        look_.draw(cr, window, points(r), Look::Layers::Over, taken.layerView);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<PixelRect> drawn = std::move(taken.rects);
    drawn.insert(drawn.end(), taken.layerRects.begin(), taken.layerRects.end());
    for (PixelRect& r : drawn) {
        r.x += fit.x;
        r.y += fit.y;
    }
    return drawn;
}

void Compositor::makeBackdrop(const ui::Window& window, const Damage::Taken& taken, const Fit& fit)
{
    dropBackdrop();
    const PixelRect& box = taken.layerBox;
    backdrop_ = {cairo_image_surface_create(CAIRO_FORMAT_RGB24, box.width, box.height), taken.layerView, box, fit.scale};
    cairo_t* cr = cairo_create(backdrop_.pixels);
    cairo_translate(cr, -box.x, -box.y);
    cairo_scale(cr, fit.scale, fit.scale);
    look_.draw(cr, window, {box.x / fit.scale, box.y / fit.scale, box.width / fit.scale, box.height / fit.scale},
               Look::Layers::Beneath, taken.layerView);
    cairo_destroy(cr);
    cairo_surface_flush(backdrop_.pixels);
}

void Compositor::dropBackdrop()
{
    if (backdrop_.pixels)
        cairo_surface_destroy(backdrop_.pixels);
    backdrop_ = {};
}

} // namespace backend
