/// \file Keys from the keyboard: each presses a control of the topmost panel on the screen, or of
/// the main view when no panel takes it, found by its name in the layout, so that a key does all
/// that a tap does. Which control a key presses is the application's to say, in a key map it
/// hands over.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ui {
class Control;
class Window;
} // namespace ui

namespace backend {

enum class Key { Character, Enter, Escape, Backspace, Delete, Left, Right, Up, Down };

struct KeyPress {
    Key key = Key::Character;
    char32_t character = 0; // for Key::Character: the character, letters in lower case
    bool operator==(const KeyPress&) const = default;
};

/// A key by its name: one character, or Enter, Escape, Backspace, Delete, Left, Right, Up, Down.
std::optional<KeyPress> keyNamed(const std::string& name);

/// One key and the names of the controls it may press; in a panel, the first it has wins.
struct KeyBinding {
    KeyPress key;
    std::vector<std::string> controls;
};

/// The keys of an application. A panel (a view laid over the main view, as large as it) takes
/// keys when it holds a picker or a control that the map names; the panels' other views never
/// see them. The main view's own controls take the keys that reach past every panel.
using KeyMap = std::vector<KeyBinding>;

class Wheels;

/// The keyboard over a window's panels. A key goes to the topmost panel that is on the screen
/// and takes keys, else to the main view: it presses the shown control the map gives it there,
/// or, on a panel's picker, Left and Right choose a wheel and Up and Down turn it by a row
/// (through `wheels`). A pressed control is held down, lit, until its key comes up, as a finger
/// holds it.
class Keyboard {
public:
    Keyboard(KeyMap keys, Wheels& wheels) : keys_(std::move(keys)), wheels_(wheels) {}

    /// The key goes down; `id` tells which physical key it is, for its release. A repeat of a
    /// key still down releases it first. True when the key did something.
    bool press(ui::Window& window, const KeyPress& key, int id);
    /// The key `id` comes up: the control it holds fires, as a finger lifting inside it does.
    void release(ui::Window& window, int id);
    /// Down and up at once.
    bool type(ui::Window& window, const KeyPress& key);

    const KeyMap& keys() const { return keys_; }

private:
    KeyMap keys_;
    Wheels& wheels_;
    std::vector<std::pair<int, ui::Control*>> held_; // compared, never followed, until found in the window
};

} // namespace backend
