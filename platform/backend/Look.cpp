/// \file The program's look. Dark slate surfaces, light text, rounded fields and keys; every
/// size is in points, so the picture is the same at every scale and text is shaped at the
/// screen's own resolution.
#include "backend/Look.h"

#include "backend/ContextMenu.h"
#include "backend/ViewGeometry.h"
#include "backend/Wheels.h"
#include "foundation/Log.h"
#include "foundation/Text.h"
#include "gl/EAGL.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <optional>

namespace backend {

namespace {

constexpr const char* fontFamily = "DejaVu Sans";
constexpr double cornerRadius = 6;

const ui::Color base{0.075f, 0.082f, 0.094f, 1};
const ui::Color titleStrip{0.047f, 0.051f, 0.059f, 1};
const ui::Color titleInk{0.80f, 0.83f, 0.87f, 1};
const ui::Color hairline{1, 1, 1, 0.08f};
const ui::Color fieldFill{1, 1, 1, 0.06f};
const ui::Color fieldEdge{1, 1, 1, 0.16f};
const ui::Color accent{0.30f, 0.56f, 0.96f, 1};
const ui::Color darkKey{0.20f, 0.22f, 0.26f, 1};
const ui::Color lightKey{0.86f, 0.88f, 0.91f, 1};
const ui::Color capInk{0.62f, 0.66f, 0.72f, 1};
// A key hint's size: 10 pixels at a scale of 1, the least at which the font's letters keep
// their shapes (capitals 7 pixels high); at 9 they blur into dots.
constexpr double capSize = 10;

struct TextStyle {
    double size;
    bool bold;
    ui::TextAlignment alignment;
    ui::Color color;
    int lines = 1; ///< as a label's numberOfLines: 1 shrinks to fit one line, 0 wraps freely
    /// Drawn squeezed to this share of its height about the box's middle, as a wheel's row
    /// turning away is. Like a text shrunk to fit, it is shaped as it would be drawn plainly:
    /// Pango keeps a font for every size and transformation a text is shaped under for as long
    /// as the program runs, so only the labels' own sizes go to it; Cairo, which draws the
    /// text smaller or squeezed, keeps a bounded number.
    double squeeze = 1;
};

void setColor(cairo_t* cr, const ui::Color& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

ui::Color withAlpha(ui::Color c, float alpha)
{
    c.alpha = alpha;
    return c;
}

// Halfway towards white: a pressed key lights up.
ui::Color lit(const ui::Color& c)
{
    return {c.red + (1 - c.red) * 0.35f, c.green + (1 - c.green) * 0.35f, c.blue + (1 - c.blue) * 0.35f, c.alpha};
}

bool isDark(const ui::Color& c) { return 0.2126f * c.red + 0.7152f * c.green + 0.0722f * c.blue < 0.5f; }

void roundedRect(cairo_t* cr, const ui::Rect& r, double radius)
{
    radius = std::min({radius, r.width / 2, r.height / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.x + r.width - radius, r.y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, r.x + r.width - radius, r.y + r.height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, r.x + radius, r.y + r.height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRect(cairo_t* cr, const ui::Rect& r, const ui::Color& color)
{
    setColor(cr, color);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
}

// A rounded face with a one-point edge drawn inside it.
void drawFace(cairo_t* cr, const ui::Rect& box, const ui::Color& fill, const ui::Color& edge)
{
    roundedRect(cr, box, cornerRadius);
    setColor(cr, fill);
    cairo_fill(cr);
    roundedRect(cr, {box.x + 0.5, box.y + 0.5, box.width - 1, box.height - 1}, cornerRadius - 0.5);
    setColor(cr, edge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The keyboard's focus: a ring just inside the box, so that it is drawn again with the view.
void drawFocusRing(cairo_t* cr, const ui::Rect& box)
{
    roundedRect(cr, {box.x + 1, box.y + 1, box.width - 2, box.height - 2}, cornerRadius - 1);
    setColor(cr, withAlpha(accent, 0.9f));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A GL layer's last frame, with its alpha over what lies behind, stretched to the view's box.
// Its pixels are Cairo's premultiplied ARGB32 already, so it is drawn straight from the layer.
void drawLayer(cairo_t* cr, const CAEAGLLayer& layer, const ui::Rect& box)
{
    int width = layer.imageWidth();
    int height = layer.imageHeight();
    if (layer.image().empty() || width <= 0 || height <= 0)
        return;
    cairo_surface_t* image = cairo_image_surface_create_for_data(const_cast<unsigned char*>(layer.image().data()),
                                                                 CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_save(cr);
    cairo_translate(cr, box.x, box.y);
    cairo_scale(cr, box.width / width, box.height / height);
    cairo_set_source_surface(cr, image, 0, 0);
    // Pixel for pixel at the screen's scale, as the layer is made, no filtering is needed; a frame
    // drawn coarser (the tumbling scene) is stretched by whole pixels, several times as fast as
    // filtered.
    double xx = 1, yy = 1;
    cairo_user_to_device_distance(cr, &xx, &yy);
    if (std::abs(xx - std::round(xx)) < 1e-9 && std::abs(yy - std::round(yy)) < 1e-9)
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

// Said once for the process: without the font every text is drawn as boxes, or not at all.
void reportMissingFont(PangoContext* pango)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> wanted(pango_font_description_new(),
                                                                                        pango_font_description_free);
    pango_font_description_set_family(wanted.get(), fontFamily);
    PangoFont* font = pango_context_load_font(pango, wanted.get());
    if (!font) {
        foundation::log("font \"%s\" not found, nor any other: texts cannot be drawn", fontFamily);
        return;
    }
    PangoFontDescription* found = pango_font_describe(font);
    const char* family = pango_font_description_get_family(found);
    if (!family || g_ascii_strcasecmp(family, fontFamily) != 0)
        foundation::log("font \"%s\" not found: texts are drawn in \"%s\"", fontFamily, family ? family : "");
    pango_font_description_free(found);
    g_object_unref(font);
}

} // namespace

Look::Look(const Wheels* wheels, const ContextMenu* menu, const KeyMap* keys)
    : wheels_(wheels), menu_(menu), keyCaps_(keys ? keyCaps(*keys) : decltype(keyCaps_){}),
      pango_(pango_font_map_create_context(pango_cairo_font_map_get_default())), layouts_(std::make_unique<TextLayouts>(pango_))
{
    reportMissingFont(pango_);
    // Metrics unhinted, so a text takes the same room at every scale; outlines lightly hinted.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_, options);
    cairo_font_options_destroy(options);
}

Look::~Look()
{
    layouts_.reset(); // before the context they are laid out in
    g_object_unref(pango_);
}

namespace {

// Pango's line breaking and ellipsizing cost the square of a text's length, and the width of a
// very long line overflows its units, so it is handed no more of a text than could be seen. A
// text of one line shrinks to fit whole: past ten characters to a pixel of the box's width it is
// a smear that more would not change. A wrapped text shows the lines the box holds, and one more
// decides where the last of them breaks, of characters no narrower than a tenth of the font's size.
size_t mostVisibleCharacters(cairo_t* cr, const ui::Rect& box, const TextStyle& style)
{
    double count = 0;
    if (style.lines == 1) {
        double x = box.width, y = 0;
        cairo_user_to_device_distance(cr, &x, &y);
        count = std::hypot(x, y) * 10;
    } else {
        const double size = std::max(1.0, style.size);
        count = (std::floor(box.height / size) + 2) * (std::floor(box.width / (size / 10)) + 1);
    }
    return static_cast<size_t>(std::clamp(count, 1.0, 1e9));
}

// The first `count` characters of the valid UTF-8 `text`, or all of it.
std::string_view firstCharacters(std::string_view text, size_t count)
{
    const char* end = text.data();
    for (; count > 0 && end < text.data() + text.size(); --count)
        end = g_utf8_next_char(end);
    return text.substr(0, static_cast<size_t>(end - text.data()));
}

// The layout of `shown` in `style`, for a box of `box`: as wide as its text on one line, or
// wrapped within the box's width and ellipsized after the lines it holds.
PangoLayout* newLayout(PangoContext* pango, std::string_view shown, const TextStyle& style, const ui::Rect& box)
{
    PangoLayout* layout = pango_layout_new(pango);
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font(pango_font_description_new(),
                                                                                      pango_font_description_free);
    pango_font_description_set_family(font.get(), fontFamily);
    pango_font_description_set_weight(font.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font.get(), std::max(1.0, style.size) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font.get());
    pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
    if (style.lines == 1)
        return layout;
    pango_layout_set_width(layout, static_cast<int>(box.width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    static const PangoAlignment alignments[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    pango_layout_set_alignment(layout, alignments[static_cast<int>(style.alignment)]);
    int height = 0;
    pango_layout_get_size(layout, nullptr, &height);
    // The limit is set as a count of lines: Pango's limit by height misjudges a scaled context.
    int lines = pango_layout_get_line_count(layout);
    double lineHeight = static_cast<double>(height) / PANGO_SCALE / lines;
    int fitting = std::max(1, static_cast<int>(box.height / lineHeight + 1e-6));
    if (style.lines > 0)
        fitting = std::min(fitting, style.lines);
    if (fitting < lines) {
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        pango_layout_set_height(layout, -fitting);
    }
    return layout;
}

} // namespace

// Itemizing and shaping a text is most of what drawing it costs, and the same texts come back
// frame after frame (a key's title as it lights and goes out): the layouts of the texts drawn
// lately are kept, the one longest unused leaving first. One is made anew when Pango's context
// changed since (another scale), as the ellipsis of a wrapped text was chosen under it.
class TextLayouts {
public:
    explicit TextLayouts(PangoContext* pango) : pango_(pango) {}
    ~TextLayouts()
    {
        if (options_)
            cairo_font_options_destroy(options_);
    }

    // Pango counts its context changed at every update from Cairo, and then lays out every layout
    // anew; so it is updated only when what it takes from `cr` differs: the scale and turn (not
    // where the drawing stands) and the font options of the surface drawn on.
    void update(cairo_t* cr)
    {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        const std::array<double, 4> turn{m.xx, m.yx, m.xy, m.yy};
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_surface_get_font_options(cairo_get_target(cr), options);
        if (options_ && turn == turn_ && cairo_font_options_equal(options, options_)) {
            cairo_font_options_destroy(options);
            return;
        }
        pango_cairo_update_context(cr, pango_);
        turn_ = turn;
        if (options_)
            cairo_font_options_destroy(options_);
        options_ = options;
    }

    PangoLayout* layout(std::string_view shown, const TextStyle& style, const ui::Rect& box)
    {
        const bool wraps = style.lines != 1; // a text on one line is laid out whatever its box
        Key key{std::string(shown), style.bold, style.size, wraps ? box.width : 0, wraps ? box.height : 0,
                wraps ? static_cast<int>(style.alignment) : 0, style.lines};
        const unsigned serial = pango_context_get_serial(pango_);
        auto found = kept_.find(key);
        if (found == kept_.end() || found->second.serial != serial) {
            if (found != kept_.end())
                kept_.erase(found);
            else if (kept_.size() >= mostKept)
                kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                             [](auto& a, auto& b) { return a.second.used < b.second.used; }));
            found = kept_.emplace(std::move(key), Kept{{newLayout(pango_, shown, style, box), g_object_unref}, serial}).first;
        }
        found->second.used = ++uses_;
        return found->second.layout.get();
    }

private:
    // More than a screen holds, so that drawing a whole screen again makes none anew.
    static constexpr size_t mostKept = 128;
    struct Key {
        std::string text;
        bool bold;
        double size;
        double width;
        double height;
        int alignment;
        int lines;
        auto operator<=>(const Key&) const = default;
    };
    struct Kept {
        std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout;
        unsigned serial;
        unsigned long used = 0;
    };
    PangoContext* pango_;
    std::array<double, 4> turn_{};
    cairo_font_options_t* options_ = nullptr; // the surface's, at the last update
    std::map<Key, Kept> kept_;
    unsigned long uses_ = 0;
};

namespace {

// A text of one line (`lines` 1) keeps all its characters on that line and shrinks as far as it
// must to fit the box's width: a figure cut or broken across lines would read as another
// figure. Any other text wraps within the box's width onto `lines` lines at most (0: as many as
// the box holds), and what finds no room is left out behind an ellipsis. The text stands in the
// middle of the box's height. Returns the box its ink covers (empty when nothing was drawn) and
// how far it shrank.
Drawn drawText(cairo_t* cr, TextLayouts& layouts, const std::string& text, const ui::Rect& frame, const TextStyle& requested)
{
    // Frames and sizes set from code can be beyond Pango's integer units: drawn as the largest they hold.
    const ui::Rect box{frame.x, frame.y, std::min(frame.width, ui::maxFrameExtent), std::min(frame.height, ui::maxFrameExtent)};
    TextStyle style = requested;
    style.size = std::min(style.size, ui::maxFontSize);
    if (text.empty() || !(box.width > 0) || !(box.height > 0))
        return {};
    gchar* repaired = g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)
                          ? nullptr
                          : g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string_view shown = firstCharacters(repaired ? std::string_view(repaired) : std::string_view(text),
                                             mostVisibleCharacters(cr, box, style));
    PangoLayout* layout = layouts.layout(shown, style, box); // in the context the pass updated for `cr`
    g_free(repaired);
    int width = 0;
    int height = 0;
    pango_layout_get_size(layout, &width, &height);
    double shrink = 1;
    double left = box.x;
    const double size = std::max(1.0, style.size);
    const double asked = style.size;
    if (style.lines == 1) {
        // Unwrapped, the layout is as wide as its text. One too wide is drawn smaller, shaped as
        // it is (see TextStyle::squeeze), and a pixel narrower: Cairo puts each glyph on a whole one.
        if (width > box.width * PANGO_SCALE) {
            double pixel = 1, none = 0;
            cairo_device_to_user_distance(cr, &pixel, &none);
            shrink = std::max(box.width - std::hypot(pixel, none), box.width / 2) * PANGO_SCALE / width;
            double drawnSize = 0, across = size * shrink;
            cairo_user_to_device_distance(cr, &drawnSize, &across);
            if (std::hypot(drawnSize, across) < 1)
                return {}; // its characters less than a pixel high: too small to draw
        }
        static const double shares[] = {0, 0.5, 1};
        left += (box.width - shrink * width / PANGO_SCALE) * shares[static_cast<int>(style.alignment)];
    }
    setColor(cr, style.color);
    const double top = box.y + (box.height - shrink * style.squeeze * height / PANGO_SCALE) / 2;
    cairo_save(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, shrink, shrink * style.squeeze);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    return {{left + shrink * ink.x / PANGO_SCALE, top + shrink * style.squeeze * ink.y / PANGO_SCALE,
             shrink * ink.width / PANGO_SCALE, shrink * style.squeeze * ink.height / PANGO_SCALE},
            asked, asked * shrink};
}

} // namespace

// The pass under way: where it draws, and whether its walk has come to the layers it draws.
struct Look::Pass {
    cairo_t* cr;
    ui::Rect area;
    const ui::View* focused; // the window's, while it shows its ring
    Layers layers;
    const ui::View* pivot;
    bool drawing;
    std::vector<DrawnText>* texts = nullptr; // where the texts drawn are told, when wanted

    void told(const ui::View& view, const std::string& text, bool hint, const Drawn& drawn) const
    {
        if (texts && drawn.ink.width > 0 && drawn.ink.height > 0)
            texts->push_back({view.name(), text, hint, drawn.ink, drawn.size, drawn.drawnSize});
    }
};

void Look::draw(cairo_t* cr, const ui::Window& window, const ui::Rect& area, Layers layers, const ui::View* pivot) const
{
    Pass pass{cr, area, window.showsFocusRing() ? window.focusedView() : nullptr, layers, pivot, layers != Layers::Over};
    drawPass(pass, window);
}

std::vector<DrawnText> Look::drawnTexts(const ui::Window& window, double scale) const
{
    // Placing depends on the scale (whole pixels, the least hint), not on pixels kept: one will do.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    std::vector<DrawnText> texts;
    Pass pass{cr, window.bounds(), nullptr, Layers::All, nullptr, true, &texts};
    drawPass(pass, window);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return texts;
}

void Look::drawPass(Pass& pass, const ui::Window& window) const
{
    cairo_t* cr = pass.cr;
    const ui::Rect& area = pass.area;
    const Layers layers = pass.layers;
    cairo_save(cr);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    layouts_->update(cr);

    if (pass.drawing) {
        ui::Rect whole = window.bounds();
        fillRect(cr, whole, base);
        double stripHeight = ui::Screen::mainScreen().applicationFrame().y;
        ui::Rect strip{0, 0, whole.width, stripHeight};
        if (intersects(strip, area)) {
            fillRect(cr, strip, titleStrip);
            fillRect(cr, {0, stripHeight - 1, whole.width, 1}, hairline);
            pass.told(window, window.title(), false,
                      drawText(cr, *layouts_, window.title(), strip, {12, true, ui::TextAlignment::Center, titleInk}));
        }
    }
    if (!window.isHidden())
        drawSubviews(pass, window, {0, 0});
    if (layers != Layers::Beneath && menu_ && menu_->isOpen() && intersects(menu_->frame(), area))
        drawMenu(cr);
    cairo_restore(cr);
}

// A raised face like a key's, its items one under another, the one under the pointer lit.
void Look::drawMenu(cairo_t* cr) const
{
    ui::Rect box = menu_->frame();
    drawFace(cr, box, darkKey, fieldEdge);
    for (int item = 0; item < static_cast<int>(menu_->items().size()); ++item) {
        ui::Rect row{box.x, box.y + item * ContextMenu::itemHeight, box.width, ContextMenu::itemHeight};
        if (item == menu_->lit())
            drawFace(cr, {row.x + 2, row.y + 2, row.width - 4, row.height - 4}, withAlpha(accent, 0.35f), accent);
        drawText(cr, *layouts_, menu_->items()[static_cast<size_t>(item)].title, {row.x + 10, row.y, row.width - 20, row.height},
                 {14, false, ui::TextAlignment::Left, ui::Color::white()});
    }
}

void Look::drawTree(Pass& pass, const ui::View& view, ui::Point origin) const
{
    if (&view == pass.pivot)
        pass.drawing = pass.layers == Layers::Over; // the pass's layers end or begin here
    if (view.isHidden())
        return;
    ui::Rect box{origin.x, origin.y, shownFrame(view).width, shownFrame(view).height};
    if (pass.drawing && intersects(box, pass.area))
        drawView(pass, view, box);
    drawSubviews(pass, view, origin);
}

void Look::drawSubviews(Pass& pass, const ui::View& view, ui::Point origin) const
{
    // The backdrop's passes turn at the layer's view, which they must come to even when covered.
    const std::vector<bool> covered = coveredSubviews(view, pass.pivot != nullptr);
    for (size_t i = 0; i < view.subviews().size(); ++i) {
        if (!covered.empty() && covered[i])
            continue;
        const ui::View& subview = *view.subviews()[i];
        ui::Point at = shownFrame(subview).origin();
        drawTree(pass, subview, {origin.x + at.x, origin.y + at.y});
    }
}

void Look::drawView(const Pass& pass, const ui::View& view, const ui::Rect& box) const
{
    cairo_t* cr = pass.cr;
    const ui::Color& background = view.backgroundColor();
    if (auto* button = dynamic_cast<const ui::Button*>(&view)) {
        ui::Color fill = background.alpha > 0 ? background : isDark(button->titleColor()) ? lightKey : darkKey;
        drawFace(cr, box, button->isHighlighted() ? lit(fill) : fill, button->isHighlighted() ? accent : hairline);
        pass.told(view, button->title(),  false,
                  drawText(cr, *layouts_, button->title(), {box.x + 4, box.y, box.width - 8, box.height},
                           {button->fontSize(), true, ui::TextAlignment::Center, button->titleColor()}));
        drawKeyCaps(pass, view, box, button->title(), withAlpha(button->titleColor(), 0.6f));
        if (&view == pass.focused)
            drawFocusRing(cr, box);
    } else if (auto* host = dynamic_cast<const gl::LayerHost*>(&view)) {
        if (background.alpha > 0)
            fillRect(cr, box, background);
        drawLayer(cr, host->layer(), box);
    } else if (auto* picker = dynamic_cast<const ui::PickerView*>(&view)) {
        if (background.alpha > 0)
            fillRect(cr, box, background);
        // The picker asks its data source lazily, so its questions are not const.
        drawPicker(pass, const_cast<ui::PickerView&>(*picker), box);
    } else if (auto* control = dynamic_cast<const ui::Control*>(&view)) {
        // A field: the value it holds is drawn by its labels; pressing it lights the face.
        ui::Color fill = background.alpha > 0 ? background : fieldFill;
        if (control->isHighlighted())
            drawFace(cr, box, withAlpha(accent, 0.35f), accent);
        else
            drawFace(cr, box, fill, fieldEdge);
        if (auto* field = dynamic_cast<const ui::TextField*>(&view)) {
            bool empty = field->text().empty();
            const std::string& shown = empty ? field->placeholder() : field->text();
            pass.told(view, shown, false,
                      drawText(cr, *layouts_, shown, {box.x + 8, box.y, box.width - 16, box.height},
                               {field->fontSize(), !empty, ui::TextAlignment::Center, empty ? capInk : field->textColor()}));
        }
        drawKeyCaps(pass, view, box, "", capInk);
        if (&view == pass.focused)
            drawFocusRing(cr, box);
    } else {
        if (background.alpha > 0)
            fillRect(cr, box, background);
        if (auto* label = dynamic_cast<const ui::Label*>(&view))
            pass.told(view, label->text(), false,
                      drawText(cr, *layouts_, label->text(), box,
                               {label->fontSize(), label->isBold(), label->alignment(), label->textColor(),
                                label->numberOfLines()}));
    }
}

// The keys that press a control, small in its top right-hand corner on a key cap of their own,
// a faint rounded edge that tells them from the figures; a key that its title already shows
// (a digit on its key) is not shown twice.
void Look::drawKeyCaps(const Pass& pass, const ui::View& view, const ui::Rect& box, const std::string& title,
                       const ui::Color& color) const
{
    auto caps = keyCaps_.find(view.name());
    if (caps == keyCaps_.end())
        return;
    std::string text;
    for (const std::string& cap : caps->second)
        if (cap != title)
            text += (text.empty() ? "" : " ") + cap;
    if (text.empty())
        return;
    cairo_t* cr = pass.cr;
    const double size = capSize;
    // The room is the font's line high, so that every cap of a size is as high, whatever its letters.
    constexpr double inset = 3, pad = 2.5;
    const ui::Rect room{box.x + inset + pad, box.y + inset, box.width - 2 * (inset + pad), std::ceil(size * 1.2) + 1};
    const Drawn drawn = drawText(cr, *layouts_, text, room, {size, false, ui::TextAlignment::Right, color});
    const ui::Rect& ink = drawn.ink;
    if (ink.width <= 0)
        return;
    const ui::Rect cap{ink.x - pad, room.y, ink.width + 2 * pad, room.height};
    roundedRect(cr, {cap.x + 0.5, cap.y + 0.5, cap.width - 1, cap.height - 1}, 3);
    setColor(cr, withAlpha(color, 0.35f));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    pass.told(view, text, true, {cap, drawn.size, drawn.drawnSize});
}

// Each wheel is a drum seen from the front: a row `offset` rows from the band stands at angle
// offset × rowHeight / radius, drawn at the sine of it and squeezed by its cosine, fading as it
// turns away. The band across all wheels marks the chosen rows.
void Look::drawPicker(const Pass& pass, ui::PickerView& picker, const ui::Rect& box) const
{
    cairo_t* cr = pass.cr;
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    double radius = box.height / 2;
    double centre = box.y + radius;
    double rowAngle = Wheels::rowHeight / radius;
    long components = picker.numberOfComponents();
    // The ring marks the wheel the arrows turn, while the picker has the focus.
    std::optional<long> focusedWheel;
    if (&picker == pass.focused)
        focusedWheel = wheels_ ? wheels_->focusedComponent(picker).value_or(0) : 0;

    cairo_pattern_t* shade = cairo_pattern_create_linear(0, box.y, 0, box.y + box.height);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(shade, 0.35, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 0.65, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.45);
    ui::Rect band{box.x + 4, centre - Wheels::rowHeight / 2, box.width - 8, Wheels::rowHeight};
    drawFace(cr, band, withAlpha(accent, 0.22f), withAlpha(accent, 0.65f));

    for (long component = 0; component < components; ++component) {
        ui::Rect wheel = Wheels::wheelRect(picker, component, components);
        wheel.x += box.x + 3;
        wheel.y += box.y;
        wheel.width -= 6;
        double position = wheels_ ? wheels_->position(picker, component) : picker.selectedRowInComponent(component);
        long rows = picker.numberOfRowsInComponent(component);
        long first = std::max(0L, static_cast<long>(std::floor(position - M_PI / 2 / rowAngle)));
        long last = std::min(rows - 1, static_cast<long>(std::ceil(position + M_PI / 2 / rowAngle)));
        for (long row = first; row <= last; ++row) {
            double angle = (static_cast<double>(row) - position) * rowAngle;
            double squeeze = std::cos(angle);
            if (squeeze <= 0.05)
                continue;
            bool chosen = std::abs(static_cast<double>(row) - position) < 0.5;
            const std::string title = picker.titleForRow(row, component);
            // A row keeps a margin inside its wheel: the outer wheels' long rows would reach the screen's sides.
            pass.told(picker, title, false, drawText(cr, *layouts_, title,
                     {wheel.x + 4, centre + radius * std::sin(angle) - Wheels::rowHeight / 2, wheel.width - 8, Wheels::rowHeight},
                     {21, chosen, ui::TextAlignment::Center, withAlpha(ui::Color::white(), static_cast<float>(0.15 + 0.85 * squeeze * squeeze)), 1,
                      squeeze}));
        }
        if (focusedWheel == component) {
            roundedRect(cr, {wheel.x + 1, box.y + 3, wheel.width - 2, box.height - 6}, cornerRadius);
            setColor(cr, withAlpha(accent, 0.8f));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
}

namespace {

// Whether drawView paints every pixel of the view's box opaquely: a face with rounded corners does not.
bool paintsOpaque(const ui::View& view)
{
    return !view.isHidden() && view.backgroundColor().alpha >= 1 && !dynamic_cast<const ui::Control*>(&view);
}

bool holdsLayer(const ui::View& view)
{
    if (dynamic_cast<const gl::LayerHost*>(&view))
        return true;
    return std::any_of(view.subviews().begin(), view.subviews().end(), [](auto& subview) { return holdsLayer(*subview); });
}

bool contains(const ui::Rect& outer, const ui::Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

} // namespace

std::vector<bool> coveredSubviews(const ui::View& view, bool keepLayers)
{
    const auto& subviews = view.subviews();
    // The opaque boxes, with the index of the subview that paints each.
    std::vector<std::pair<size_t, ui::Rect>> covers;
    for (size_t i = 1; i < subviews.size(); ++i)
        if (paintsOpaque(*subviews[i]))
            covers.emplace_back(i, shownFrame(*subviews[i]));
    std::vector<bool> covered;
    if (covers.empty())
        return covered;
    covered.resize(subviews.size());
    for (size_t i = 0; i + 1 < subviews.size(); ++i) {
        const ui::View& subview = *subviews[i];
        if (subview.isHidden())
            continue;
        const ui::Rect drawn = subtreeRect(subview, shownFrame(subview));
        covered[i] = std::any_of(covers.begin(), covers.end(),
                                 [&](auto& cover) { return cover.first > i && contains(cover.second, drawn); }) &&
                     !(keepLayers && holdsLayer(subview));
    }
    return covered;
}

void fillBackground(cairo_t* cr, double width, double height) { fillRect(cr, {0, 0, width, height}, base); }

namespace {

double gapAcross(const ui::Rect& a, const ui::Rect& b) { return std::max({0.0, a.x - (b.x + b.width), b.x - (a.x + a.width)}); }
double gapDown(const ui::Rect& a, const ui::Rect& b) { return std::max({0.0, a.y - (b.y + b.height), b.y - (a.y + a.height)}); }

std::string named(const DrawnText& text)
{
    return foundation::format("%s (\"%s\"%s)", text.view.c_str(), text.text.c_str(), text.hint ? ", its key" : "");
}

} // namespace

std::vector<std::string> crowdedTexts(const std::vector<DrawnText>& texts, const ui::Rect& bounds)
{
    std::vector<std::string> crowded;
    for (size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& a = texts[i];
        const double edge = std::min(a.ink.x - bounds.x, bounds.x + bounds.width - (a.ink.x + a.ink.width));
        if (edge < edgeMargin)
            crowded.push_back(named(a) + foundation::format(" is %.1f from the window's side", edge));
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const DrawnText& b = texts[j];
            const double across = gapAcross(a.ink, b.ink), down = gapDown(a.ink, b.ink);
            // A hint keeps its room all round; two texts side by side keep a column's between them.
            const bool near = (a.hint || b.hint) ? std::max(across, down) < hintClearance
                                                 : down == 0 && across < columnGap;
            if (near)
                crowded.push_back(named(a) + foundation::format(" and %s are %.1f apart", named(b).c_str(),
                                                                 std::max(across, down)));
            // A line of labels of one size reads at one size: one shrunk to fit stands out. (A
            // picker's wheels, one view, fit each its own rows.)
            if (!a.hint && !b.hint && a.view != b.view && down == 0 && a.size == b.size &&
                std::abs(a.drawnSize - b.drawnSize) > 0.05) {
                const DrawnText& smaller = a.drawnSize < b.drawnSize ? a : b;
                const DrawnText& larger = a.drawnSize < b.drawnSize ? b : a;
                crowded.push_back(named(smaller) + foundation::format(" is drawn at %.1f points beside %s at %.1f",
                                                                       smaller.drawnSize, named(larger).c_str(),
                                                                       larger.drawnSize));
            }
        }
    }
    return crowded;
}

std::string writePng(const ui::Window& window, double scale, const std::string& path, const Wheels* wheels,
                     const KeyMap* keys)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return foundation::format("cannot draw at a scale of %g: it must be a positive number", scale);
    ui::Rect whole = window.bounds();
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelLength(whole.width, scale), pixelLength(whole.height, scale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    Look(wheels, nullptr, keys).draw(cr, window, whole);
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return "cannot write " + path + ": " + cairo_status_to_string(status);
    return "";
}

} // namespace backend
