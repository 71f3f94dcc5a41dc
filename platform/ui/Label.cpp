/// \file Labels; every setter that changes nothing returns before asking for a redraw.
#include "ui/Label.h"

namespace ui {

void Label::setText(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    setNeedsDisplay();
}

void Label::setTextColor(const Color& color)
{
    if (color == textColor_)
        return;
    textColor_ = color;
    setNeedsDisplay();
}

void Label::setFontSize(double size)
{
    if (size == fontSize_)
        return;
    fontSize_ = size;
    setNeedsDisplay();
}

void Label::setBold(bool bold)
{
    if (bold == bold_)
        return;
    bold_ = bold;
    setNeedsDisplay();
}

void Label::setAlignment(TextAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    setNeedsDisplay();
}

} // namespace ui
