/// \file The window's menus and the title strip's menu button.
#include "backend/WindowMenu.h"

#include "ui/Commands.h"
#include "ui/Control.h"
#include "ui/TextSource.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <memory>

namespace backend {

// Builds a menu from what the root view controller offers through two optional interfaces, each
// found by dynamic_cast and null where the controller lacks it. A control that yields an item gets
// its own items alone; otherwise the background's list is built, which ends with Quit and so is
// never empty. The button's path reaches the same list: openUnderMenuButton looks up by name the
// view that addMenuButton placed, and asks for the items with no control.
std::vector<ContextMenu::Item> menuItems(ui::Window& window, ui::Control* control, const WindowActions& actions)
{
    const auto* source = dynamic_cast<const ui::TextSource*>(window.rootViewController());
    auto* commands = dynamic_cast<ui::CommandSource*>(window.rootViewController());
    std::vector<ContextMenu::Item> items;
    auto offer = [&](std::string title, std::function<void()> run) { items.push_back({std::move(title), std::move(run)}); };
    // The number is looked for just where the control has text to copy. The items hold copies of
    // the text and of the copy action, since they run after this function has returned.
    if (std::string text = source && control ? source->copiedTextOf(*control) : ""; !text.empty()) {
        offer("Copy", [text, copy = actions.copy] { copy(text); });
        if (std::string number = source->copiedNumberOf(*control); !number.empty())
            offer("Copy number", [number, copy = actions.copy] { copy(number); });
    }
    if (commands && control)
        for (ui::Command& command : commands->commandsAt(control))
            offer(std::move(command.title), std::move(command.run));
    if (!items.empty())
        return items;
    if (commands)
        for (ui::Command& command : commands->commandsAt(nullptr))
            offer(std::move(command.title), std::move(command.run));
    if (std::string all = source ? source->copiedText() : ""; !all.empty())
        offer("Copy", [all, copy = actions.copy] { copy(all); });
    offer("Quit", actions.quit);
    return items;
}

ui::Button& addMenuButton(ui::Window& window, std::function<void()> pressed)
{
    // Inside the 20-point strip with a point to spare above and below; wide enough that its
    // key cap keeps its room beside the title, and well clear of the window's title in the middle.
    constexpr double width = 92, height = 18, margin = 6;
    auto button = std::make_shared<ui::Button>(ui::Rect{window.bounds().width - margin - width, 1, width, height});
    button->setName(menuButtonName);
    button->setTitle("Menu");
    button->setTitleColor(ui::Color::white());
    button->setFontSize(11);
    button->addAction(ui::ControlEvent::TouchUpInside, [pressed = std::move(pressed)](ui::Control*) { pressed(); });
    // The reference is taken before the pointer is moved into the window, which leaves the pointer
    // empty.
    ui::Button& added = *button;
    window.addSubview(std::move(button));
    return added;
}

void openUnderMenuButton(ContextMenu& menu, ui::Window& window, const WindowActions& actions)
{
    ui::View* button = window.topmostViewNamed(menuButtonName);
    if (!button)
        return;
    const ui::Rect at = button->convertRectToRoot(button->bounds());
    // In a window 320 wide the button ends at x = 314, y = 19, so the menu asks to open at x = 314
    // less its own width, y = 19.
    menu.open({at.x + at.width - ContextMenu::width, at.y + at.height}, menuItems(window, nullptr, actions), window.bounds());
}

} // namespace backend
