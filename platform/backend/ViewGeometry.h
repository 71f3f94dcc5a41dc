/// \file Where views stand in their window, as the screen shows them, and the scale it shows them at.
#pragma once

#include "ui/Geometry.h"

#include <iterator>

namespace ui {
class View;
class Window;
} // namespace ui

namespace backend {

/// `view`'s frame as the screen shows it at this moment, in its superview's coordinates.
ui::Rect shownFrame(const ui::View& view);

/// The area `view` covers on the screen, in window points.
ui::Rect rectInWindow(const ui::View& view);

/// Whether any view that holds `view` is hidden (the view's own flag is not looked at).
bool isInsideHiddenView(const ui::View& view);

/// Where `view` and everything it holds stand, `rect` being where the view itself stands:
/// subviews may reach outside their superview.
ui::Rect subtreeRect(const ui::View& view, ui::Rect rect);

bool intersects(const ui::Rect& a, const ui::Rect& b);
/// The smallest rectangle holding both.
ui::Rect unite(const ui::Rect& a, const ui::Rect& b);

/// The scales that Ctrl+plus and Ctrl+minus step through, smallest first.
inline constexpr double scaleSteps[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4, 5, 6};
/// The largest of them: no window shows the screen larger.
inline constexpr double largestScaleStep = std::end(scaleSteps)[-1];

/// Where a screen of `points` stands in a window of `width` × `height` pixels: at the largest
/// scale at which all of it fits, its shape kept, but at most the largest of the scale steps (so
/// that what is drawn at the screen's pixels stays bounded in any window); in the middle, the
/// offset in whole pixels. The rest of the window is background.
struct Fit {
    double scale = 1;
    int x = 0;
    int y = 0;
    bool operator==(const Fit&) const = default;
};
Fit fitScreen(ui::Size points, int width, int height);

/// A length of `points` at `scale`, in whole pixels (rounded to the nearest).
int pixelLength(double points, double scale);

/// The start scale for a screen of `points` on a display of `width` × `height` usable pixels and
/// `dpi` dots an inch (96 is plain; 0 or less: not known): 2 at 96 dpi and less, more in
/// proportion above, but never more than the largest step that fits the display, and 1 when
/// none does.
double chooseScale(ui::Size points, int width, int height, double dpi);

/// The step after (`direction` 1) or before (-1) `scale`, which need not be a step itself: the
/// largest step below or the smallest above it. Past the last step, or above `largest`, it
/// stays at `scale`.
double stepScale(double scale, int direction, double largest);

/// Gives the screen a new scale: every view of `window` lays out again at the next layout pass,
/// so that what is drawn at a pixel size (a GL view's layer) is made anew at the new one.
void rescale(ui::Window& window, double scale);

} // namespace backend
