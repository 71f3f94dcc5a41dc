/// \file The program's name, version and keys.
#include "panels/ProgramHelp.h"

// DIVIDER_VERSION has to be a string literal: the compiler joins the two neighbouring literals
// into one.
std::string programNameAndVersion() { return "divider " DIVIDER_VERSION; }

// Each text short enough for a line of the help panel.
const std::vector<KeyHelp>& keyHelp()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference. The rows are text alone: adding or changing one binds no key, so the code that
    // handles the key has to change with it. Rows with the same `where` stand together and are
    // shown in this order, so a new key belongs inside its group. The same key may have a row in
    // several groups, as Escape does, because its work depends on the panel.
    static const std::vector<KeyHelp> lines = {
        {"anywhere", "Ctrl+Q", "quit"},
        {"anywhere", "Ctrl+C", "copy the result"},
        {"anywhere", "F10", "the menu: arrows, Enter"},
        {"anywhere", "Ctrl+plus minus", "a larger, smaller window"},
        {"anywhere", "Ctrl+0", "the window's size at start"},
        {"anywhere", "Tab Shift+Tab", "move the focus ring"},
        {"anywhere", "Enter Space", "press the control it is on"},
        {"main screen", "i o t b", "open Vin, Vout, R1, R2"},
        {"main screen", "p c", "open best pairs, the circuit"},
        {"main screen", "[ ]", "standard value below, above"},
        {"main screen", "Ctrl+N", "start over"},
        {"main screen", "Ctrl+Z", "take back the last input"},
        {"main screen", "Ctrl+Y", "give back what it took"},
        {"main screen", "Ctrl+Shift+Z", "give it back too"},
        {"main screen", "F1 ?", "this help"},
        {"keypad", "0-9 . ,", "the digit, the point"},
        {"keypad", "Backspace", "the last character back"},
        {"keypad", "Delete", "clear"},
        {"keypad", "Enter Escape", "Done, Cancel"},
        {"selector", "1-4 i o t b", "compute Vin, Vout, R1, R2"},
        {"selector", "Escape", "Cancel"},
        {"picker", "Left Right", "choose a wheel"},
        {"picker", "Up Down", "turn it a row"},
        {"picker", "PgUp PgDn", "turn it ten rows"},
        {"picker", "Home End", "turn it to its ends"},
        {"picker", "4k7 220 1M 1%", "typed: the wheels to it"},
        {"picker", "Enter Escape", "Done, Cancel"},
        {"best pairs", "1-8", "take that row"},
        {"best pairs", "arrows", "choose a wheel, turn it"},
        {"best pairs", "Escape", "Cancel"},
        {"circuit", "Enter Escape", "Done, Cancel"},
        {"help", "Escape", "Close"},
    };
    return lines;
}
