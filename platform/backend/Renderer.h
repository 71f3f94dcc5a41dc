/// \file The program's look: draws the view tree with Cairo and Pango, into the window or an image.
#pragma once

#include "backend/Damage.h"
#include "backend/ViewGeometry.h"
#include "backend/Keys.h"
#include "ui/Color.h"
#include "ui/Geometry.h"

#include <map>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoContext PangoContext;

namespace ui {
class PickerView;
class View;
class Window;
} // namespace ui

namespace backend {

class ContextMenu;
class Wheels;

class Renderer {
public:
    /// `wheels`, when given, says where moving wheels stand; otherwise each shows its selected row.
    /// `menu`, when given and open, is drawn over everything. `keys`, when given, are shown on the
    /// faces of the controls they press.
    explicit Renderer(const Wheels* wheels = nullptr, const ContextMenu* menu = nullptr, const KeyMap* keys = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the part `area` (window points) of `window` into `cr`, whose user space is the
    /// window's points: the title strip, then every shown view, back to front.
    void draw(cairo_t* cr, const ui::Window& window, const ui::Rect& area);
    /// Brings `surface`, a picture kept between frames that shows `window` as `fit` says (at its
    /// scale, from its offset), up to date: draws what `damage` holds, all at one instant of the
    /// clock. Where only a GL layer changed, what lies beneath it comes from a copy kept since
    /// it last changed. Returns the rectangles drawn, in the surface's pixels.
    std::vector<PixelRect> redraw(cairo_surface_t* surface, const ui::Window& window, const Fit& fit, Damage& damage);

private:
    /// What a drawing pass draws of the window, about one view (a GL layer's): all of it; what
    /// lies beneath that view, drawn before it; or that view and all drawn after it.
    enum class Part { All, Beneath, Over };
    void drawPart(cairo_t* cr, const ui::Window& window, const ui::Rect& area, Part part, const ui::View* pivot);
    /// Keeps what lies beneath the layer of `taken` at `fit`, as drawn now.
    void makeBackdrop(const ui::Window& window, const Damage::Taken& taken, const Fit& fit);
    void dropBackdrop();
    void drawTree(cairo_t* cr, const ui::View& view, ui::Point origin, const ui::Rect& area);
    void drawView(cairo_t* cr, const ui::View& view, const ui::Rect& box);
    void drawPicker(cairo_t* cr, ui::PickerView& picker, const ui::Rect& box);
    void drawMenu(cairo_t* cr);
    void drawKeyCaps(cairo_t* cr, const ui::View& view, const ui::Rect& box, const std::string& title, const ui::Color& ink);

    const Wheels* wheels_;
    const ContextMenu* menu_;
    std::map<std::string, std::vector<std::string>> keyCaps_; // by control name
    const ui::View* focused_ = nullptr;                       // the focused view of the window being drawn
    PangoContext* pango_;
    // The pass under way: its part, its view, and whether the walk is in that part.
    Part part_ = Part::All;
    const ui::View* pivot_ = nullptr;
    bool drawing_ = true;
    // What lies beneath a GL layer's view, kept while it does not change: while only the layer
    // changes (the tumbling resistors), the texts and faces beneath it are not drawn again.
    struct Backdrop {
        cairo_surface_t* pixels = nullptr; // screen pixels of `box`
        const ui::View* view = nullptr;
        PixelRect box;
        double scale = 0;
    } backdrop_;
};

/// Fills `width` × `height` (in the user space of `cr`) with the colour behind the screen: a
/// window of another shape than the screen's shows it beside the screen.
void fillBackground(cairo_t* cr, double width, double height);

/// Draws the whole window at `scale` pixels a point (any positive number) into the PNG file
/// `path`, with the wheels where `wheels` has them and the keys of `keys` on the controls;
/// returns what went wrong, or the empty text when the file was written.
std::string writePng(const ui::Window& window, double scale, const std::string& path, const Wheels* wheels = nullptr,
                     const KeyMap* keys = nullptr);

} // namespace backend
