/// \file Keys as presses of named controls.
#include "backend/Keys.h"

#include "backend/Pointer.h"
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

// The panels lie over the main view and are as large as it; the main view's own views are smaller.
bool isPanel(const ui::View& view, const ui::View& mainView)
{
    return view.frame().width >= mainView.bounds().width && view.frame().height >= mainView.bounds().height;
}

// Where a key may go: a panel, or the main view's own views without the panels it holds.
struct KeyTarget {
    ui::View* view;
    bool isMainView;

    ui::View* find(const std::string& name) const
    {
        if (!isMainView)
            return view->findViewNamed(name);
        for (auto& subview : view->subviews())
            if (!isPanel(*subview, *view))
                if (ui::View* found = subview->findViewNamed(name))
                    return found;
        return nullptr;
    }

    // The control named `name`, or holding the view of that name, when it is shown.
    ui::Control* control(const std::string& name) const
    {
        ui::Control* control = nullptr;
        for (ui::View* found = find(name); found && !control; found = found->superview())
            control = dynamic_cast<ui::Control*>(found);
        for (ui::View* shown = control; shown && shown != view; shown = shown->superview())
            if (shown->isHidden())
                return nullptr;
        return control;
    }

    ui::PickerView* picker() const { return isMainView ? nullptr : pickerIn(*view); }

    bool takesKeys(const KeyMap& keys) const
    {
        if (picker())
            return true;
        return std::any_of(keys.begin(), keys.end(), [&](const KeyBinding& binding) {
            return std::any_of(binding.controls.begin(), binding.controls.end(),
                               [&](const std::string& name) { return find(name) != nullptr; });
        });
    }
};

// The topmost panel laid over the main view that is on the screen and takes keys; else the main
// view itself. A panel sliding out has its frame below already, so it takes no more keys, as it
// takes no more touches.
std::optional<KeyTarget> keyTarget(ui::Window& window, const KeyMap& keys)
{
    const auto& roots = window.subviews();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        if ((*root)->isHidden())
            continue;
        const auto& panels = (*root)->subviews();
        for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel) {
            KeyTarget target{panel->get(), false};
            if (!(*panel)->isHidden() && isPanel(**panel, **root) && intersects((*panel)->frame(), (*root)->bounds()) &&
                target.takesKeys(keys))
                return target;
        }
        if (KeyTarget mainView{root->get(), true}; mainView.takesKeys(keys))
            return mainView;
    }
    return std::nullopt;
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

bool Keyboard::press(ui::Window& window, const KeyPress& key, int id)
{
    release(window, id); // a key repeating while held: each repeat is a press of its own
    std::optional<KeyTarget> target = keyTarget(window, keys_);
    if (!target)
        return false;
    if (ui::PickerView* picker = target->picker(); picker && !picker->isHidden()) {
        static const std::map<Key, std::pair<int, int>> arrows = {
            {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, -1}}, {Key::Down, {0, 1}}};
        if (auto arrow = arrows.find(key.key); arrow != arrows.end()) {
            auto [across, along] = arrow->second;
            if (across)
                wheels_.moveFocus(*picker, across);
            else
                wheels_.turnFocused(*picker, along);
            return true;
        }
    }
    auto binding = std::find_if(keys_.begin(), keys_.end(), [&](const KeyBinding& b) { return b.key == key; });
    if (binding == keys_.end())
        return false;
    for (const std::string& name : binding->controls) {
        if (ui::Control* control = target->control(name)) {
            held_.emplace_back(id, control);
            control->beginTouch();
            return true;
        }
    }
    return false;
}

void Keyboard::release(ui::Window& window, int id)
{
    auto held = std::find_if(held_.begin(), held_.end(), [id](auto& h) { return h.first == id; });
    if (held == held_.end())
        return;
    ui::Control* control = held->second;
    held_.erase(held);
    // An action may have taken the control away while the key was down.
    if (holds(window, control))
        control->endTouch(true);
}

bool Keyboard::type(ui::Window& window, const KeyPress& key)
{
    constexpr int typed = -1;
    bool used = press(window, key, typed);
    release(window, typed);
    return used;
}

} // namespace backend
