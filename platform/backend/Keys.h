/// \file Keys from the keyboard: each presses a control of the topmost panel on the screen,
/// found by its name in the panel's layout, so that a key does all that a tap does.
#pragma once

#include <optional>
#include <string>

namespace ui {
class Window;
}

namespace backend {

enum class Key { Character, Enter, Escape, Backspace, Delete, Left, Right, Up, Down };

struct KeyPress {
    Key key = Key::Character;
    char32_t character = 0; // for Key::Character: the character, letters in lower case
    bool operator==(const KeyPress&) const = default;
};

/// A key by its name: one character, or Enter, Escape, Backspace, Delete, Left, Right, Up, Down.
std::optional<KeyPress> keyNamed(const std::string& name);

class Wheels;

/// Gives `key` to the topmost panel that is on the screen and takes keys; true when it did
/// something with it.
///
/// Keypad: 0-9 the digits, "." or "," the point, Backspace or Delete clear, Enter Done,
/// Escape Cancel. Selector: 1-4 choose Vin, Vout, R1, R2, in that order, as do i (in),
/// o (out), t (top) and b (bottom). Picker: Left and Right choose a wheel, Up and Down turn it
/// by a row (through `wheels`), Enter Done.
bool pressKey(ui::Window& window, const KeyPress& key, Wheels& wheels);

} // namespace backend
