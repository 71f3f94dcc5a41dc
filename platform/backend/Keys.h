/// \file Keys from the keyboard: each presses a control of the topmost panel on the screen, or of
/// the main view when no panel takes it, found by its name in the layout, so that a key does all
/// that a tap does. Which control a key presses is the application's to say, in a key map it
/// hands over.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Control;
class View;
class Window;
} // namespace ui

namespace backend {

enum class Key { Character, Enter, Escape, Backspace, Delete, Left, Right, Up, Down, Tab, PageUp, PageDown, Home, End, F1, F10 };

struct KeyPress {
    Key key = Key::Character;
    char32_t character = 0; // for Key::Character: the character, letters in lower case
    bool shift = false;     // for the other keys; a character has its shift in it
    bool ctrl = false;
    bool operator==(const KeyPress&) const = default;
};

/// A key as the keyboard reports it, before anyone takes it: SDL's key code (SDL_Keycode) and
/// modifiers (SDL_Keymod) of a key going down, or an ASCII character it typed as text.
struct KeyEvent {
    int32_t code = 0;
    uint16_t modifiers = 0;
    char text = 0; // typed text, in place of a code
};

/// The one translation of the keyboard, the window's and the driver's: the key as the panels and
/// the window's own commands take it, its Shift and Ctrl kept. None for a key that is not theirs:
/// one held with Alt or the logo key, one with Ctrl other than a letter, and a character key
/// without Ctrl, whose character comes as text (in the keyboard's own layout).
std::optional<KeyPress> keyPressOf(const KeyEvent& event);
/// A key by its name, as the keyboard would report it: one character (typed as text), Space, or
/// Enter, Escape, Backspace, Delete, Left, Right, Up, Down, Tab, PageUp, PageDown, Home, End, F1, F10;
/// each may follow "Ctrl+" or "Shift+" (Shift+Tab, Ctrl+Shift+Z). None for another name, and for a
/// shifted character without Ctrl, which is a character of its own.
std::optional<KeyEvent> keyEventNamed(const std::string& name);
/// The key that name presses, through both.
std::optional<KeyPress> keyNamed(const std::string& name);
/// What a key is called on its face: "Enter", "Esc", "Del", a letter or digit.
std::string keyCap(const KeyPress& key);

/// One key and the names of the controls it may press; in a panel, the first it has wins.
struct KeyBinding {
    KeyPress key;
    std::vector<std::string> controls;
    /// When set, the key runs this in place of pressing a control: a command of the panel that
    /// holds a view of one of those names.
    std::function<void()> command = nullptr;
};

/// The keys of an application. A panel (a view laid over the main view, as large as it) takes
/// keys when it holds a picker or a control that the map names; the panels' other views never
/// see them. The main view's own controls take the keys that reach past every panel.
using KeyMap = std::vector<KeyBinding>;

/// The keys on the face of each control the map names, by the control's name: "Enter" on a
/// Done, "1 i" on a control that both press.
std::map<std::string, std::vector<std::string>> keyCaps(const KeyMap& keys);

class Wheels;

/// The keyboard over a window's panels. A key goes to the topmost panel that is on the screen
/// and takes keys, else to the main view's own controls; a control of the window's own (the
/// title strip's) takes its keys over every panel:
///  - Tab and Shift+Tab move the window's focus over the panel's controls and picker;
///  - Enter and Space press the control with the focus;
///  - on a picker, Left and Right choose the wheel, Up and Down turn it by a row, PageUp and
///    PageDown by ten, Home and End to its ends (through `wheels`);
///  - otherwise the key presses the control the map gives it there, or runs its command;
///  - a character, Backspace or Delete that none of these takes goes to the panel's text field.
/// A pressed control is held down, lit, until its key comes up, as a finger holds it.
class Keyboard {
public:
    Keyboard(KeyMap keys, Wheels& wheels) : keys_(std::move(keys)), wheels_(wheels) {}

    /// The key goes down; `id` tells which physical key it is, for its release. A repeat of a
    /// key still down releases it first. True when the key did something; the window then shows
    /// its focus ring.
    bool press(ui::Window& window, const KeyPress& key, int id);
    /// The key `id` comes up: the control it holds fires, as a finger lifting inside it does.
    void release(ui::Window& window, int id);
    /// Down and up at once.
    bool type(ui::Window& window, const KeyPress& key);

    const KeyMap& keys() const { return keys_; }

private:
    bool take(ui::Window& window, const KeyPress& key, int id);
    bool pressControl(ui::Control& control, int id);

    KeyMap keys_;
    Wheels& wheels_;
    std::vector<std::pair<int, ui::Control*>> held_; // compared, never followed, until found in the window
};

} // namespace backend
