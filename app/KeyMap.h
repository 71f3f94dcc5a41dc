/// \file The application's keys: which control of the panel on top each key presses.
#pragma once

#include "backend/Keys.h"

/// Main screen: i (in), o (out), t (top) and b (bottom) open Vin, Vout, R1 and R2; p opens the
/// best pairs, [ and ] take the standard value below or above a computed resistor; Ctrl+N starts
/// over, Ctrl+Z takes back the last input, Ctrl+Shift+Z and Ctrl+Y give it back; F1 and ? open the help, Escape closes it. Keypad: 0-9
/// the digits, "." or "," the point, Backspace the last character back, Delete clear, Enter
/// Done, Escape Cancel.
/// Selector: 1-4 choose Vin, Vout, R1, R2, in the order of its buttons, as do i, o, t and b;
/// Escape Cancel. Picker: Enter Done, Escape Cancel (its wheels turn with the arrows). Best
/// pairs: 1-8 take that row, Escape Cancel (its wheels turn with the arrows). Tab moves the
/// focus on every panel. Anywhere: F10 opens the title strip's menu.
const backend::KeyMap& dividerKeys();
