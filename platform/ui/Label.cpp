/// \file Labels; every setter that changes nothing returns before asking for a redraw.
#include "ui/Label.h"

#include <algorithm>

namespace ui {

void Label::setText(const std::string& text) { setDrawnProperty(text_, text); }

void Label::setTextColor(const Color& color) { setDrawnProperty(textColor_, color); }

void Label::setFontSize(double size) { setDrawnProperty(fontSize_, size); }

void Label::setBold(bool bold) { setDrawnProperty(bold_, bold); }

void Label::setAlignment(TextAlignment alignment) { setDrawnProperty(alignment_, alignment); }

void Label::setNumberOfLines(int lines) { setDrawnProperty(numberOfLines_, std::max(0, lines)); }

} // namespace ui
