/// \file Where views stand in their window, as the screen shows them, and the scale it shows them at.
#pragma once

#include "ui/Geometry.h"

namespace ui {
class View;
} // namespace ui

namespace backend {

/// `view`'s frame as the screen shows it at this moment, in its superview's coordinates.
ui::Rect shownFrame(const ui::View& view);

/// The area `view` covers on the screen, in window points.
ui::Rect rectInWindow(const ui::View& view);

/// Whether any view that holds `view` is hidden (the view's own flag is not looked at).
bool isInsideHiddenView(const ui::View& view);

bool intersects(const ui::Rect& a, const ui::Rect& b);
/// The smallest rectangle holding both.
ui::Rect unite(const ui::Rect& a, const ui::Rect& b);

/// The scale at which a display of `width` × `height` usable pixels shows a screen of `points`:
/// 2 when that fits, else 1.
int chooseScale(ui::Size points, int width, int height);

} // namespace backend
