/// \file The program's look: draws the view tree with Cairo and Pango, into the window or an image.
#pragma once

#include "ui/Geometry.h"

#include <string>

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;

namespace ui {
class View;
class Window;
} // namespace ui

namespace backend {

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the part `area` (window points) of `window` into `cr`, whose user space is the
    /// window's points: the title strip, then every shown view, back to front.
    void draw(cairo_t* cr, const ui::Window& window, const ui::Rect& area);

private:
    void drawTree(cairo_t* cr, const ui::View& view, ui::Point origin, const ui::Rect& area);
    void drawView(cairo_t* cr, const ui::View& view, const ui::Rect& box);

    PangoContext* pango_;
};

/// Draws the whole window at `scale` pixels a point into the PNG file `path`; returns what went
/// wrong, or the empty text when the file was written.
std::string writePng(const ui::Window& window, int scale, const std::string& path);

} // namespace backend
