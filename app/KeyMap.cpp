/// \file The application's key map, by the control names of the panels' layouts.
#include "app/KeyMap.h"

#include "calc/MainViewController.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace {

// The modifiers are left at their defaults, so this serves for keys pressed without Ctrl.
backend::KeyPress character(char32_t c) { return {backend::Key::Character, c}; }
// The two flags are Shift and then Ctrl, as the entry for Ctrl+Shift+Z in the table sets both.
backend::KeyPress ctrl(char32_t c) { return {backend::Key::Character, c, false, true}; }

// A command of the main screen, for the key window's main screen.
std::function<void()> onMainScreen(void (MainViewController::*command)())
{
    // The key window is looked up at each press, not when the table is built, for the table
    // outlives any one window. With no key window, or one whose root is another controller, the
    // command does nothing.
    return [command] {
        ui::Window* window = ui::Application::shared().keyWindow();
        if (auto* screen = window ? dynamic_cast<MainViewController*>(window->rootViewController()) : nullptr)
            (screen->*command)();
    };
}

} // namespace

const backend::KeyMap& dividerKeys()
{
    using backend::Key;
    // Each key lists control names from several panels, and the one on the panel on top is meant:
    // "1" is key1 on the keypad, solve0 in the selector and pair1 among the best pairs. The
    // selector's names count from 0, so its digits are one higher than its names. A control
    // renamed in a layout must be renamed here too, since the names are plain strings that the
    // compiler cannot check. The table is built once, at the first call.
    static const backend::KeyMap keys = {
        {{Key::Enter}, {"done"}},
        {{Key::Escape}, {"cancel", "close"}},
        {{Key::Backspace}, {"backspace"}},
        {{Key::Delete}, {"key11"}},
        {character(U'0'), {"key0"}},
        {character(U'1'), {"key1", "solve0", "pair1"}},
        {character(U'2'), {"key2", "solve1", "pair2"}},
        {character(U'3'), {"key3", "solve2", "pair3"}},
        {character(U'4'), {"key4", "solve3", "pair4"}},
        {character(U'5'), {"key5", "pair5"}},
        {character(U'6'), {"key6", "pair6"}},
        {character(U'7'), {"key7", "pair7"}},
        {character(U'8'), {"key8", "pair8"}},
        {character(U'9'), {"key9"}},
        {character(U'.'), {"key10"}},
        {character(U','), {"key10"}},
        {character(U'i'), {"solve0", "vInField"}},
        {character(U'o'), {"solve1", "vOutField"}},
        {character(U't'), {"solve2", "r1Field"}},
        {character(U'b'), {"solve3", "r2Field"}},
        {character(U'p'), {"pairsButton"}},
        {character(U'c'), {"circuitButton"}},
        {character(U'['), {"nearestBelow"}},
        {character(U']'), {"nearestAbove"}},
        {{Key::F1}, {"helpButton"}},
        {character(U'?'), {"helpButton"}},
        {{Key::F10}, {"menuButton"}}, // the title strip's, over every panel
        // With no panel over it: the main view, named "main" in its layout.
        {ctrl(U'n'), {"main"}, onMainScreen(&MainViewController::startOver)},
        {ctrl(U'z'), {"main"}, onMainScreen(&MainViewController::undo)},
        {{backend::Key::Character, U'z', true, true}, {"main"}, onMainScreen(&MainViewController::redo)},
        {ctrl(U'y'), {"main"}, onMainScreen(&MainViewController::redo)},
    };
    return keys;
}
