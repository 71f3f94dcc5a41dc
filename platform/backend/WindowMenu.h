/// \file The window's menus: what a right-click on a field or on the background offers, and the
/// title strip's menu button, which drops the background's menu down under it.
#pragma once

#include "backend/ContextMenu.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {
class Button;
class Control;
class Window;
} // namespace ui

namespace backend {

/// What the window itself does for its menus' Copy and Quit: the SDL window's clipboard and loop,
/// or the driver's.
struct WindowActions {
    std::function<void(const std::string& text)> copy;
    std::function<void()> quit;
};

/// The items of a menu opened on `control` (nullptr: the background, or the menu button): a
/// field's Copy and Copy number of the figure it shows and its own commands; where it has none,
/// the root view controller's commands, then Copy (all) and Quit.
std::vector<ContextMenu::Item> menuItems(ui::Window& window, ui::Control* control, const WindowActions& actions);

/// The name of the menu button in the title strip.
inline constexpr const char* menuButtonName = "menuButton";

/// Puts the menu button into the title strip at the window's top right, a view of the window's
/// own; `pressed` runs when it is pressed (by a click, a tap or its key).
ui::Button& addMenuButton(ui::Window& window, std::function<void()> pressed);

/// Opens the background's menu in `menu` dropped down under the menu button, its right edge
/// under the button's.
void openUnderMenuButton(ContextMenu& menu, ui::Window& window, const WindowActions& actions);

} // namespace backend
