/// \file A small menu opened by a right-click, drawn by the renderer over everything else: a
/// column of items, one of them lit under the pointer or by the arrow keys. It closes when an
/// item is chosen, on Escape and on a click elsewhere (the window's to say).
#pragma once

#include "backend/Keys.h"

#include "ui/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace backend {

class ContextMenu {
public:
    static constexpr double width = 120;    // points
    static constexpr double itemHeight = 26; // points

    struct Item {
        std::string title;
        std::function<void()> action;
    };

    /// Opens `items` with the menu's top left corner at `point`, moved in as far as it must be to
    /// lie inside `bounds` (window points); no item is lit.
    void open(ui::Point point, std::vector<Item> items, const ui::Rect& bounds);
    void close();
    bool isOpen() const { return !items_.empty(); }
    /// Where the menu stands, in window points; empty when it is closed.
    ui::Rect frame() const;
    const std::vector<Item>& items() const { return items_; }
    /// The item at `point` (window points), or -1 when the point is on none.
    int itemAt(ui::Point point) const;
    /// The lit item, or -1.
    int lit() const { return lit_; }
    /// Lights the item at `point`; true when that changed which one is lit.
    bool light(ui::Point point);
    /// Lights the item `by` rows on (down for positive), round from one end to the other; from no
    /// lit item the first going down, the last going up. True when that changed which one is lit.
    bool step(int by);
    /// The keyboard's way through an open menu: Up and Down step, Enter chooses the lit item,
    /// Escape closes the menu. True when the menu took the key; any other key, and every key
    /// with Ctrl or while the menu is closed, is left to the screen.
    bool press(const KeyPress& key);
    /// Closes the menu, then carries out the item's action.
    void choose(int item);

private:
    ui::Point origin_;
    std::vector<Item> items_;
    int lit_ = -1;
};

} // namespace backend
