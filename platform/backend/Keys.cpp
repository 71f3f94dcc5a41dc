/// \file Keys as presses of named controls.
#include "backend/Keys.h"

#include "backend/ViewGeometry.h"
#include "backend/Wheels.h"
#include "ui/Control.h"
#include "ui/PickerView.h"
#include "ui/Window.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace backend {

namespace {

ui::PickerView* pickerIn(ui::View& view)
{
    if (auto* picker = dynamic_cast<ui::PickerView*>(&view))
        return picker;
    for (auto& subview : view.subviews())
        if (ui::PickerView* picker = pickerIn(*subview))
            return picker;
    return nullptr;
}

bool takesKeys(ui::View& view, const KeyMap& keys)
{
    if (pickerIn(view))
        return true;
    return std::any_of(keys.begin(), keys.end(), [&](const KeyBinding& binding) {
        return std::any_of(binding.controls.begin(), binding.controls.end(),
                           [&](const std::string& name) { return view.findViewNamed(name) != nullptr; });
    });
}

// The topmost panel laid over the main view that is on the screen. A panel sliding out has
// its frame below already, so it takes no more keys, as it takes no more touches.
ui::View* topmostPanel(ui::Window& window, const KeyMap& keys)
{
    const auto& roots = window.subviews();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        if ((*root)->isHidden())
            continue;
        const auto& panels = (*root)->subviews();
        for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel)
            if (!(*panel)->isHidden() && intersects((*panel)->frame(), (*root)->bounds()) && takesKeys(**panel, keys))
                return panel->get();
    }
    return nullptr;
}

} // namespace

std::optional<KeyPress> keyNamed(const std::string& name)
{
    static const std::map<std::string, Key> keys = {
        {"Enter", Key::Enter}, {"Escape", Key::Escape}, {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
        {"Left", Key::Left},   {"Right", Key::Right},   {"Up", Key::Up},               {"Down", Key::Down},
    };
    if (auto key = keys.find(name); key != keys.end())
        return KeyPress{key->second, 0};
    if (name.size() == 1 && static_cast<unsigned char>(name[0]) < 0x80)
        return KeyPress{Key::Character, static_cast<char32_t>(std::tolower(static_cast<unsigned char>(name[0])))};
    return std::nullopt;
}

bool pressKey(ui::Window& window, const KeyMap& keys, const KeyPress& key, Wheels& wheels)
{
    ui::View* panel = topmostPanel(window, keys);
    if (!panel)
        return false;
    if (ui::PickerView* picker = pickerIn(*panel); picker && !picker->isHidden()) {
        static const std::map<Key, std::pair<int, int>> arrows = {
            {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, -1}}, {Key::Down, {0, 1}}};
        if (auto arrow = arrows.find(key.key); arrow != arrows.end()) {
            auto [across, along] = arrow->second;
            if (across)
                wheels.moveFocus(*picker, across);
            else
                wheels.turnFocused(*picker, along);
            return true;
        }
    }
    auto binding = std::find_if(keys.begin(), keys.end(), [&](const KeyBinding& b) { return b.key == key; });
    if (binding == keys.end())
        return false;
    for (const std::string& name : binding->controls) {
        ui::View* view = panel->findViewNamed(name);
        ui::Control* control = nullptr;
        for (; view && !control; view = view->superview())
            control = dynamic_cast<ui::Control*>(view);
        if (control && !control->isHidden()) {
            control->tap();
            return true;
        }
    }
    return false;
}

} // namespace backend
