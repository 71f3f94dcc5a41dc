/// \file The text field.
#include "ui/TextField.h"

namespace ui {

// Keeps a text field's content and look, and separates the program's changes from the user's.
// setText only stores, while insertText, deleteBackward and clear go through edit, which also
// sends the editing-changed actions. A user's change with nothing to add or remove stops before
// edit, so it sends none.
void TextField::setText(const std::string& text) { setDrawnProperty(text_, text); }

void TextField::setPlaceholder(const std::string& placeholder) { setDrawnProperty(placeholder_, placeholder); }

void TextField::setTextColor(const Color& color) { setDrawnProperty(textColor_, color); }

void TextField::setFontSize(double size) { setDrawnProperty(fontSize_, size); }

void TextField::insertText(const std::string& characters)
{
    if (!characters.empty())
        edit(text_ + characters);
}

void TextField::deleteBackward()
{
    if (text_.empty())
        return;
    std::string text = text_;
    // Continuation bytes of UTF-8 are 10xxxxxx: drop them with the byte that leads them.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    // For "aé" (61 C3 A9) the loop drops A9 and this drops C3, leaving "a".
    if (!text.empty())
        text.pop_back();
    edit(text);
}

void TextField::clear()
{
    if (!text_.empty())
        edit("");
}

void TextField::edit(std::string text)
{
    // Stored first, so that an action reading text() sees the new text.
    setText(text);
    sendActionsForControlEvents(ControlEvent::EditingChanged);
}

} // namespace ui
