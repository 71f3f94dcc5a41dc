/// \file Keys as presses of named controls.
#include "backend/Keys.h"

#include "backend/Pointer.h"
#include "backend/ViewGeometry.h"
#include "backend/Wheels.h"
#include "ui/Control.h"
#include "ui/PickerView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>

namespace backend {

namespace {

struct NamedKey {
    const char* name;
    Key key;
    SDL_Keycode code;
};

const std::vector<NamedKey>& namedKeys()
{
    static const std::vector<NamedKey> keys = {
        {"Enter", Key::Enter, SDLK_RETURN},     {"Escape", Key::Escape, SDLK_ESCAPE}, {"Backspace", Key::Backspace, SDLK_BACKSPACE},
        {"Delete", Key::Delete, SDLK_DELETE},   {"Left", Key::Left, SDLK_LEFT},       {"Right", Key::Right, SDLK_RIGHT},
        {"Up", Key::Up, SDLK_UP},               {"Down", Key::Down, SDLK_DOWN},       {"Tab", Key::Tab, SDLK_TAB},
        {"PageUp", Key::PageUp, SDLK_PAGEUP},   {"PageDown", Key::PageDown, SDLK_PAGEDOWN}, {"Home", Key::Home, SDLK_HOME},
        {"End", Key::End, SDLK_END},            {"F1", Key::F1, SDLK_F1},             {"F10", Key::F10, SDLK_F10},
        {"Enter", Key::Enter, SDLK_KP_ENTER},   {"PgUp", Key::PageUp, SDLK_PAGEUP},  {"PgDn", Key::PageDown, SDLK_PAGEDOWN},
    };
    return keys;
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
        if (!isMainView || view->name() == name)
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

    // Whether `subview`, a subview of the target's view, is the target's own.
    bool owns(const ui::View& subview) const { return !isMainView || !isPanel(subview, *view); }

    // Whether `shown` is one of this target's own views and shown; it is only compared.
    bool showsOwn(const ui::View* shown) const
    {
        if (!std::any_of(view->subviews().begin(), view->subviews().end(),
                         [&](auto& subview) { return owns(*subview) && subview->isAncestorOf(shown); }))
            return false;
        for (; shown != view; shown = shown->superview())
            if (shown->isHidden())
                return false;
        return true;
    }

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
        if ((*root)->isHidden() || dynamic_cast<ui::Control*>(root->get())) // the window's own controls: see take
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

// What the focus moves over in `view`, in the order the layout gives them: shown controls and pickers.
void collectFocusable(ui::View& view, std::vector<ui::View*>& found)
{
    if (view.isHidden())
        return;
    if (dynamic_cast<ui::Control*>(&view) || dynamic_cast<ui::PickerView*>(&view)) {
        found.push_back(&view);
        return;
    }
    for (auto& subview : view.subviews())
        collectFocusable(*subview, found);
}

// The shown controls of the window's own (the title strip's), outside every panel.
std::vector<ui::Control*> windowControls(ui::Window& window)
{
    std::vector<ui::Control*> controls;
    for (auto& root : window.subviews())
        if (auto* control = dynamic_cast<ui::Control*>(root.get()); control && !control->isHidden())
            controls.push_back(control);
    return controls;
}

// The one of them named `name`.
ui::Control* windowControl(ui::Window& window, const std::string& name)
{
    for (ui::Control* control : windowControls(window))
        if (control->name() == name)
            return control;
    return nullptr;
}

bool isWindowControl(ui::Window& window, const ui::Control& control)
{
    const std::vector<ui::Control*> controls = windowControls(window);
    return std::find(controls.begin(), controls.end(), &control) != controls.end();
}

void moveFocus(ui::Window& window, const KeyTarget& target, int by, const Wheels& wheels)
{
    std::vector<ui::View*> focusable;
    for (auto& subview : target.view->subviews())
        if (target.owns(*subview))
            collectFocusable(*subview, focusable);
    // The window's own controls (the title strip's menu button) close the ring over every panel,
    // so that the keyboard reaches all a pointer does.
    for (ui::Control* control : windowControls(window))
        focusable.push_back(control);
    if (focusable.empty())
        return;
    auto at = std::find(focusable.begin(), focusable.end(), window.focusedView());
    auto count = static_cast<long>(focusable.size());
    // From no focus, Tab comes to the first and Shift+Tab to the last.
    long next = at == focusable.end() ? (by > 0 ? 0 : count - 1) : ((at - focusable.begin()) + by + count) % count;
    ui::View* focus = focusable[static_cast<size_t>(next)];
    // A picker's focus is on one of its wheels: the one the arrows turned last.
    auto* picker = dynamic_cast<ui::PickerView*>(focus);
    window.setFocus(focus, picker ? wheels.focusedComponent(*picker).value_or(0) : -1);
}

// The picker's keys: true when `key` is one of them.
bool turnPicker(ui::Window& window, ui::PickerView& picker, const KeyPress& key, Wheels& wheels)
{
    static const std::map<Key, int> turns = {{Key::Up, -1},     {Key::Down, 1},       {Key::PageUp, -10},
                                             {Key::PageDown, 10}, {Key::Home, INT_MIN}, {Key::End, INT_MAX}};
    bool across = key.key == Key::Left || key.key == Key::Right;
    auto turn = turns.find(key.key);
    if (key.ctrl || (!across && turn == turns.end()))
        return false;
    if (window.focusedView() != &picker)
        window.setFocus(&picker, wheels.focusedComponent(picker).value_or(0));
    if (across)
        wheels.moveFocus(picker, key.key == Key::Left ? -1 : 1);
    else
        wheels.turnFocused(picker, turn->second);
    return true;
}

// The first shown text field among the target's own views.
ui::TextField* textFieldIn(ui::View& view)
{
    if (view.isHidden())
        return nullptr;
    if (auto* field = dynamic_cast<ui::TextField*>(&view))
        return field;
    for (auto& subview : view.subviews())
        if (ui::TextField* field = textFieldIn(*subview))
            return field;
    return nullptr;
}

// A key typed into `field`: true when it edits text.
bool editField(ui::TextField& field, const KeyPress& key)
{
    if (key.ctrl)
        return false;
    if (key.key == Key::Character && key.character < 0x80)
        field.insertText(std::string(1, static_cast<char>(key.character)));
    else if (key.key == Key::Backspace)
        field.deleteBackward();
    else if (key.key == Key::Delete)
        field.clear();
    else
        return false;
    return true;
}

// A key that nothing else takes, typed into the target's text field: true when it was.
bool typeInto(const KeyTarget& target, const KeyPress& key)
{
    ui::TextField* field = nullptr;
    for (auto& subview : target.view->subviews())
        if (!field && target.owns(*subview))
            field = textFieldIn(*subview);
    return field && editField(*field, key);
}

} // namespace

std::optional<KeyPress> keyPressOf(const KeyEvent& event)
{
    if (event.text)
        return KeyPress{Key::Character, static_cast<char32_t>(std::tolower(static_cast<unsigned char>(event.text)))};
    if (event.modifiers & (KMOD_ALT | KMOD_GUI))
        return std::nullopt;
    bool shift = event.modifiers & KMOD_SHIFT;
    bool ctrl = event.modifiers & KMOD_CTRL;
    if (ctrl && event.code >= SDLK_a && event.code <= SDLK_z)
        return KeyPress{Key::Character, static_cast<char32_t>(event.code), shift, true};
    for (const NamedKey& named : namedKeys())
        if (named.code == event.code && !ctrl)
            return KeyPress{named.key, 0, shift};
    return std::nullopt;
}

std::optional<KeyEvent> keyEventNamed(const std::string& name)
{
    KeyEvent event;
    std::string rest = name;
    for (bool more = true; more;) {
        more = false;
        for (auto [prefix, modifier] : {std::pair{"Ctrl+", KMOD_LCTRL}, std::pair{"Shift+", KMOD_LSHIFT}})
            if (rest.size() > std::string(prefix).size() && rest.starts_with(prefix) && !(event.modifiers & modifier)) {
                rest.erase(0, std::string(prefix).size());
                event.modifiers |= modifier;
                more = true;
            }
    }
    for (const NamedKey& named : namedKeys())
        if (rest == named.name) {
            event.code = named.code;
            return event;
        }
    if (rest == "Space")
        rest = " ";
    if (rest.size() != 1 || static_cast<unsigned char>(rest[0]) >= 0x80 || !std::isprint(static_cast<unsigned char>(rest[0])))
        return std::nullopt;
    if (event.modifiers & KMOD_CTRL) {
        event.code = std::tolower(static_cast<unsigned char>(rest[0])); // SDL's code of a character key is its own
        return event;
    }
    if (event.modifiers & KMOD_SHIFT) // a shifted character is a character of its own
        return std::nullopt;
    event.text = rest[0];
    return event;
}

std::optional<KeyPress> keyNamed(const std::string& name)
{
    std::optional<KeyEvent> event = keyEventNamed(name);
    return event ? keyPressOf(*event) : std::nullopt;
}

std::string keyCap(const KeyPress& key)
{
    static const std::map<Key, std::string> caps = {{Key::Escape, "Esc"}, {Key::Backspace, "Bksp"}, {Key::Delete, "Del"},
                                                    {Key::PageUp, "PgUp"}, {Key::PageDown, "PgDn"}};
    std::string cap;
    if (key.key == Key::Character)
        cap = key.character == U' ' ? "Space" : std::string(1, static_cast<char>(key.character));
    else if (auto c = caps.find(key.key); c != caps.end())
        cap = c->second;
    else
        for (const NamedKey& named : namedKeys())
            if (named.key == key.key && cap.empty())
                cap = named.name;
    return (key.ctrl ? "Ctrl+" : "") + std::string(key.shift ? "Shift+" : "") + cap;
}

std::map<std::string, std::vector<std::string>> keyCaps(const KeyMap& keys)
{
    std::map<std::string, std::vector<std::string>> caps;
    for (const KeyBinding& binding : keys)
        if (!binding.command)
            for (const std::string& name : binding.controls)
                caps[name].push_back(keyCap(binding.key));
    return caps;
}

bool Keyboard::pressControl(ui::Control& control, int id)
{
    held_.emplace_back(id, &control);
    control.beginTouch();
    return true;
}

bool Keyboard::press(ui::Window& window, const KeyPress& key, int id)
{
    bool used = take(window, key, id);
    if (used)
        window.setShowsFocusRing(true);
    return used;
}

bool Keyboard::take(ui::Window& window, const KeyPress& key, int id)
{
    release(window, id); // a key repeating while held: each repeat is a press of its own
    std::optional<KeyTarget> target = keyTarget(window, keys_);
    if (!target)
        return false;
    if (key.key == Key::Tab && !key.ctrl) {
        moveFocus(window, *target, key.shift ? -1 : 1, wheels_);
        return true;
    }
    // A text field takes what is typed, before the panel's keys when it has the focus (the
    // best pairs' digits take rows otherwise); Enter in it is the panel's, not a press of it.
    auto* focused = dynamic_cast<ui::Control*>(window.focusedView());
    if (auto* field = dynamic_cast<ui::TextField*>(focused)) {
        if (target->showsOwn(field) && editField(*field, key))
            return true;
        focused = nullptr;
    }
    bool pressesFocused = (key.key == Key::Enter && !key.shift) || key == KeyPress{Key::Character, U' '};
    if (pressesFocused && focused && (target->showsOwn(focused) || isWindowControl(window, *focused)))
        return pressControl(*focused, id);
    if (ui::PickerView* picker = target->picker(); picker && !picker->isHidden() && turnPicker(window, *picker, key, wheels_))
        return true;
    auto binding = std::find_if(keys_.begin(), keys_.end(), [&](const KeyBinding& b) { return b.key == key; });
    if (binding != keys_.end()) {
        for (const std::string& name : binding->controls) {
            if (binding->command) {
                if (target->find(name)) {
                    binding->command();
                    return true;
                }
            } else {
                ui::Control* control = target->control(name);
                if (!control)
                    control = windowControl(window, name);
                if (control)
                    return pressControl(*control, id);
            }
        }
    }
    return typeInto(*target, key);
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
