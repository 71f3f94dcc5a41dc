/// \file A view that shows one text in one colour.
#pragma once

#include "ui/View.h"

#include <string>

namespace ui {

enum class TextAlignment { Left, Center, Right };

class Label : public View {
public:
    using View::View;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);

    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    bool isBold() const { return bold_; }
    void setBold(bool bold);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);
    /// 1 (the default): the text stays on one line and shrinks as far as it must to fit. 0: it
    /// wraps onto as many lines as the label holds; n: onto n lines at most. Lines that find no
    /// room end in an ellipsis.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);

    // Labels only show; touches pass through to the control beneath.
    bool isUserInteractionEnabled() const override { return false; }

private:
    std::string text_;
    Color textColor_ = Color::black();
    double fontSize_ = 17;
    bool bold_ = false;
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
};

} // namespace ui
