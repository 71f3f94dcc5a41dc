/// \file What a screen offers the clipboard: the window asks its root view controller, when the
/// controller is one.
#pragma once

#include <string>

namespace ui {

class View;

class TextSource {
public:
    /// Everything the screen shows that is worth copying, as plain text; empty for nothing.
    virtual std::string copiedText() const = 0;
    /// What `view`, the view a pointer is on, shows that can be copied; empty for nothing.
    virtual std::string copiedTextOf(const View& view) const = 0;
    /// The same figure as a number alone (what pastes into a spreadsheet); empty for nothing.
    virtual std::string copiedNumberOf(const View& view) const = 0;

protected:
    ~TextSource() = default;
};

} // namespace ui
