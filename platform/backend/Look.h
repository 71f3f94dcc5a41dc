/// \file The program's look: draws the view tree with Cairo and Pango, into the window or an image.
#pragma once

#include "backend/Keys.h"
#include "ui/Color.h"
#include "ui/Geometry.h"

#include <map>
#include <memory>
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
class TextLayouts;
class Wheels;

/// A text as a drawing pass placed it: the view that drew it, whether it is a key hint, and the
/// box its ink covers (a hint's: its key cap), in window points.
struct DrawnText {
    std::string view;
    std::string text;
    bool hint;
    ui::Rect ink;
    double size = 0;      ///< points, as its style asks
    double drawnSize = 0; ///< points, as drawn: smaller where it shrank to fit its box
};

/// Where a drawing put a text's ink, in window points, and at what size.
struct Drawn {
    ui::Rect ink;
    double size = 0;
    double drawnSize = 0;
};

class Look {
public:
    /// `wheels`, when given, says where moving wheels stand; otherwise each shows its selected row.
    /// `menu`, when given and open, is drawn over everything. `keys`, when given, are shown on the
    /// faces of the controls they press.
    explicit Look(const Wheels* wheels = nullptr, const ContextMenu* menu = nullptr, const KeyMap* keys = nullptr);
    ~Look();
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;

    /// Which views a drawing pass draws, about one view (a GL layer's): all of them; those that
    /// lie beneath that view, drawn before it; or that view and all drawn after it.
    enum class Layers { All, Beneath, Over };
    /// Draws the part `area` (window points) of `window` into `cr`, whose user space is the
    /// window's points: the title strip, then every shown view, back to front; of them only the
    /// `layers` about `pivot`.
    void draw(cairo_t* cr, const ui::Window& window, const ui::Rect& area, Layers layers = Layers::All,
              const ui::View* pivot = nullptr) const;

    /// Every text the whole window shows at `scale`, placed as draw() places it, in drawing order.
    std::vector<DrawnText> drawnTexts(const ui::Window& window, double scale) const;

private:
    struct Pass;
    void drawPass(Pass& pass, const ui::Window& window) const;
    void drawTree(Pass& pass, const ui::View& view, ui::Point origin) const;
    /// Draws the subviews of `view`, which stands at `origin`, but those covered.
    void drawSubviews(Pass& pass, const ui::View& view, ui::Point origin) const;
    void drawView(const Pass& pass, const ui::View& view, const ui::Rect& box) const;
    void drawPicker(const Pass& pass, ui::PickerView& picker, const ui::Rect& box) const;
    void drawMenu(cairo_t* cr) const;
    void drawKeyCaps(const Pass& pass, const ui::View& view, const ui::Rect& box, const std::string& title,
                     const ui::Color& ink) const;

    const Wheels* wheels_;
    const ContextMenu* menu_;
    std::map<std::string, std::vector<std::string>> keyCaps_; // by control name
    PangoContext* pango_;
    std::unique_ptr<TextLayouts> layouts_; // of the texts drawn lately
};

/// Which of `view`'s subviews an opaque shown subview after them covers whole, with
/// `keepLayers` only those that hold no GL layer: they need not be drawn, nor widen what is drawn
/// again. Empty when none is.
std::vector<bool> coveredSubviews(const ui::View& view, bool keepLayers);

/// Fills `width` × `height` (in the user space of `cr`) with the colour behind the screen: a
/// window of another shape than the screen's shows it beside the screen.
void fillBackground(cairo_t* cr, double width, double height);

/// The least room a key hint leaves between its key cap and any other text, in points: nearer,
/// it reads as part of a figure (an "o" after "8.163V" as a degree sign).
constexpr double hintClearance = 4;

/// The least room between two texts side by side, in points: nearer, two columns read as one
/// line of words ("main screen" beside "i o t b" as "main screeni o t b").
constexpr double columnGap = 8;

/// The least room between a text and the window's left or right side, in points.
constexpr double edgeMargin = 6;

/// What of `texts`, drawn in a window of `bounds`, is too close or out of step: each key hint
/// nearer than hintClearance to another text, two texts side by side nearer than columnGap to each
/// other or of one size but drawn at two (one shrunk to fit), and a text nearer than edgeMargin to
/// the window's side; one line each, naming the views and texts.
std::vector<std::string> crowdedTexts(const std::vector<DrawnText>& texts, const ui::Rect& bounds);

/// Draws the whole window at `scale` pixels a point (any positive number) into the PNG file
/// `path`, with the wheels where `wheels` has them and the keys of `keys` on the controls;
/// returns what went wrong, or the empty text when the file was written.
std::string writePng(const ui::Window& window, double scale, const std::string& path, const Wheels* wheels = nullptr,
                     const KeyMap* keys = nullptr);

} // namespace backend
