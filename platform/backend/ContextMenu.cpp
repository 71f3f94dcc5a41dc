/// \file The right-click menu.
#include "backend/ContextMenu.h"

#include <algorithm>

namespace backend {

void ContextMenu::open(ui::Point point, std::vector<Item> items, const ui::Rect& bounds)
{
    items_ = std::move(items);
    lit_ = -1;
    double height = itemHeight * static_cast<double>(items_.size());
    // Past the right or bottom edge the menu moves in, and never out past the left or top one.
    origin_ = {std::max(bounds.x, std::min(point.x, bounds.x + bounds.width - width)),
               std::max(bounds.y, std::min(point.y, bounds.y + bounds.height - height))};
}

void ContextMenu::close()
{
    items_.clear();
    lit_ = -1;
}

ui::Rect ContextMenu::frame() const
{
    if (!isOpen())
        return {};
    return {origin_.x, origin_.y, width, itemHeight * static_cast<double>(items_.size())};
}

int ContextMenu::itemAt(ui::Point point) const
{
    if (!frame().contains(point))
        return -1;
    return std::min(static_cast<int>((point.y - origin_.y) / itemHeight), static_cast<int>(items_.size()) - 1);
}

bool ContextMenu::light(ui::Point point)
{
    int item = itemAt(point);
    if (item == lit_)
        return false;
    lit_ = item;
    return true;
}

bool ContextMenu::step(int by)
{
    const int count = static_cast<int>(items_.size());
    if (count == 0 || by == 0)
        return false;
    const int from = lit_ >= 0 ? lit_ : by > 0 ? -1 : count;
    const int item = ((from + by) % count + count) % count;
    if (item == lit_)
        return false;
    lit_ = item;
    return true;
}

bool ContextMenu::press(const KeyPress& key)
{
    if (!isOpen() || key.ctrl)
        return false;
    switch (key.key) {
    case Key::Up:
    case Key::Down:
        step(key.key == Key::Down ? 1 : -1);
        return true;
    case Key::Enter:
        choose(lit_); // on no lit item, nothing
        return true;
    case Key::Escape:
        close();
        return true;
    default:
        return false;
    }
}

void ContextMenu::choose(int item)
{
    if (item < 0 || item >= static_cast<int>(items_.size()))
        return;
    // The action may open the menu anew; it must not find this one's items still there.
    std::function<void()> action = std::move(items_[static_cast<size_t>(item)].action);
    close();
    if (action)
        action();
}

} // namespace backend
