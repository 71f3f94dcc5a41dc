/// \file Keys as presses of named controls.
#include "backend/Keys.h"

#include "backend/ViewGeometry.h"
#include "backend/Wheels.h"
#include "ui/Control.h"
#include "ui/PickerView.h"
#include "ui/Window.h"

#include <cctype>
#include <map>
#include <vector>

namespace backend {

namespace {

// The controls a key may press, by their names in the panels' layouts; in a panel the first
// that it has wins.
std::vector<std::string> controlsFor(const KeyPress& key)
{
    switch (key.key) {
    case Key::Enter:
        return {"done"};
    case Key::Escape:
        return {"cancel"};
    case Key::Backspace:
    case Key::Delete:
        return {"key11"};
    case Key::Character:
        break;
    default:
        return {};
    }
    char32_t c = key.character;
    std::vector<std::string> names;
    if (c >= U'0' && c <= U'9')
        names.push_back("key" + std::to_string(c - U'0'));
    if (c == U'.' || c == U',')
        names.push_back("key10");
    if (c >= U'1' && c <= U'4')
        names.push_back("solve" + std::to_string(c - U'1'));
    static const std::map<char32_t, const char*> letters = {{U'i', "solve0"}, {U'o', "solve1"}, {U't', "solve2"}, {U'b', "solve3"}};
    if (auto letter = letters.find(c); letter != letters.end())
        names.push_back(letter->second);
    return names;
}

ui::PickerView* pickerIn(ui::View& view)
{
    if (auto* picker = dynamic_cast<ui::PickerView*>(&view))
        return picker;
    for (auto& subview : view.subviews())
        if (ui::PickerView* picker = pickerIn(*subview))
            return picker;
    return nullptr;
}

// A panel that holds a picker, or a control of a name that some key presses, takes keys.
bool takesKeys(ui::View& view)
{
    if (pickerIn(view))
        return true;
    static const char* const names[] = {"done", "cancel", "key0", "solve0"};
    for (const char* name : names)
        if (view.findViewNamed(name))
            return true;
    return false;
}

// The topmost panel laid over the main view that is on the screen. A panel sliding out has
// its frame below already, so it takes no more keys, as it takes no more touches.
ui::View* topmostPanel(ui::Window& window)
{
    const auto& roots = window.subviews();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        if ((*root)->isHidden())
            continue;
        const auto& panels = (*root)->subviews();
        for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel)
            if (!(*panel)->isHidden() && intersects((*panel)->frame(), (*root)->bounds()) && takesKeys(**panel))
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

bool pressKey(ui::Window& window, const KeyPress& key, Wheels& wheels)
{
    ui::View* panel = topmostPanel(window);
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
    for (const std::string& name : controlsFor(key)) {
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
