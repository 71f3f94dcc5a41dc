/// \file A text field: a control that takes typed text.
#pragma once

#include "ui/Control.h"

#include <string>

namespace ui {

/// Holds what the user types into it; each change the user makes sends its editing-changed
/// actions. While it is empty it shows its placeholder.
class TextField : public Control {
public:
    using Control::Control;

    const std::string& text() const { return text_; }
    /// Sets the text as the program's own: no action is sent.
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);

    /// The user types `characters` at the end.
    void insertText(const std::string& characters);
    /// The user takes back the last character (a whole UTF-8 sequence); nothing when empty.
    void deleteBackward();
    /// The user empties the field; nothing when it is empty already.
    void clear();

private:
    void edit(std::string text);

    std::string text_;
    std::string placeholder_;
    Color textColor_ = Color::black();
    double fontSize_ = 17;
};

} // namespace ui
