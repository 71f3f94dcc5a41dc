/// \file Keys by their names, and how a key map's keys reach the controls of the panel on top.
#include "backend/Keys.h"
#include "backend/Pointer.h"
#include "backend/tests/KeyPanels.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

using backend::Key;
using backend::KeyPress;
using backend::keyNamed;

namespace {

// A map of the shape an application hands over: a key may name controls of several panels.
const backend::KeyMap keys = {
    {{Key::Enter}, {"ok"}},
    {{Key::Character, U'a'}, {"alpha", "first"}},
    {{Key::Character, U'b'}, {"first", "alpha"}},
};

} // namespace

TEST(Keys, NamesReadAsKeys)
{
    EXPECT_EQ(keyNamed("Enter"), (KeyPress{Key::Enter, 0}));
    EXPECT_EQ(keyNamed("Left"), (KeyPress{Key::Left, 0}));
    EXPECT_EQ(keyNamed("7"), (KeyPress{Key::Character, U'7'}));
    // A single letter reads the same in either case: "I" gives U'i' with Shift left false, which
    // is why the map above lists its letters in lower case.
    EXPECT_EQ(keyNamed("I"), (KeyPress{Key::Character, U'i'}));
    EXPECT_EQ(keyNamed(""), std::nullopt);
    // Unlike letters, the names of special keys must match in case: "Enter" is a key, "enter" is
    // nothing.
    EXPECT_EQ(keyNamed("enter"), std::nullopt);
    // These two bytes are one character in UTF-8, yet the name is refused rather than read as its
    // first byte.
    EXPECT_EQ(keyNamed("\xc3\xa9"), std::nullopt);
    EXPECT_EQ(keyNamed("Space"), (KeyPress{Key::Character, U' '}));
    EXPECT_EQ(keyNamed("Shift+Tab"), (KeyPress{Key::Tab, 0, true}));
    EXPECT_EQ(keyNamed("Ctrl+N"), (KeyPress{Key::Character, U'n', false, true}));
    EXPECT_EQ(keyNamed("Shift+a"), std::nullopt) << "a shifted character is another character";
    EXPECT_EQ(keyNamed("Ctrl+Shift+Z"), (KeyPress{Key::Character, U'z', true, true})) << "with Ctrl, Shift is kept";
    EXPECT_EQ(keyNamed("Ctrl+"), std::nullopt);
}

TEST(Keys, TheKeyboardsKeysKeepTheirShiftAndCtrl)
{
    // An event carries either a key code with its modifiers or typed text. SDL reports a plain
    // letter both ways, so its key code has to give nothing here, or one stroke would count twice.
    // Caps Lock and Num Lock drop out of the modifiers, while Alt makes the whole event no press.
    struct Case {
        const char* what;
        backend::KeyEvent event;
        std::optional<KeyPress> press;
    } cases[] = {
        {"Ctrl+N", {SDLK_n, KMOD_LCTRL}, KeyPress{Key::Character, U'n', false, true}},
        {"Ctrl+Shift+N", {SDLK_n, KMOD_LCTRL | KMOD_LSHIFT}, KeyPress{Key::Character, U'n', true, true}},
        {"Ctrl+Shift+Z, right-hand keys", {SDLK_z, KMOD_RCTRL | KMOD_RSHIFT}, KeyPress{Key::Character, U'z', true, true}},
        {"Ctrl+Q with Caps Lock and Num Lock on", {SDLK_q, KMOD_LCTRL | KMOD_CAPS | KMOD_NUM}, KeyPress{Key::Character, U'q', false, true}},
        {"Shift+Enter", {SDLK_RETURN, KMOD_LSHIFT}, KeyPress{Key::Enter, 0, true}},
        {"keypad Enter", {SDLK_KP_ENTER, KMOD_NUM}, KeyPress{Key::Enter}},
        {"Shift+Tab", {SDLK_TAB, KMOD_RSHIFT}, KeyPress{Key::Tab, 0, true}},
        {"a letter comes as text", {SDLK_a, KMOD_NONE}, std::nullopt},
        {"Ctrl with a digit is the window's", {SDLK_0, KMOD_LCTRL}, std::nullopt},
        {"Ctrl+Enter", {SDLK_RETURN, KMOD_LCTRL}, std::nullopt},
        {"Alt+N", {SDLK_n, KMOD_LALT}, std::nullopt},
        {"Ctrl+Alt+N", {SDLK_n, KMOD_LCTRL | KMOD_LALT}, std::nullopt},
        {"typed K", {.text = 'K'}, KeyPress{Key::Character, U'k'}},
        {"typed %", {.text = '%'}, KeyPress{Key::Character, U'%'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(backend::keyPressOf(c.event), c.press);
    }
    // The driver's names go through the same translation.
    EXPECT_EQ(keyNamed("Ctrl+Shift+N"), (KeyPress{Key::Character, U'n', true, true}));
    // Neither the order of the modifiers nor the case of the letter matters.
    EXPECT_EQ(keyNamed("Shift+Ctrl+n"), keyNamed("Ctrl+Shift+N"));
    EXPECT_EQ(keyNamed("Ctrl+Enter"), std::nullopt);
    // An empty result from keyNamed can mean an unknown name or a known key that makes no press;
    // keyEventNamed tells the two apart.
    EXPECT_TRUE(backend::keyEventNamed("Ctrl+Enter")) << "a name, though the window hands it on to no one";
}

TEST(Keys, CapsAreWhatTheKeysAreCalledOnTheirFaces)
{
    // The star needs a name that reads as a key, since dereferencing an empty optional is
    // undefined.
    EXPECT_EQ(backend::keyCap(*keyNamed("Enter")), "Enter");
    EXPECT_EQ(backend::keyCap(*keyNamed("Escape")), "Esc");
    EXPECT_EQ(backend::keyCap(*keyNamed("i")), "i");
    EXPECT_EQ(backend::keyCap(*keyNamed("Shift+Tab")), "Shift+Tab");
    // keyCaps turns the map round, from a control to the keys that name it, in the map's order.
    // alpha stands second in the list of b, and b still counts as one of its keys.
    EXPECT_EQ(backend::keyCaps(keys).at("alpha"), (std::vector<std::string>{"a", "b"}));
}

TEST(Keys, TheFirstControlOfItsListThatThePanelHasIsPressed)
{
    KeyPanels screen(keys);
    // The panel holds first before alpha, so the result for "a" shows that the order of the map's
    // list decides, not the order of the views.
    screen.panel({"first", "alpha"});
    EXPECT_EQ(screen.press("a"), "alpha");
    EXPECT_EQ(screen.press("b"), "first");
    EXPECT_EQ(screen.press("Enter"), "") << "the panel has no ok";
    EXPECT_EQ(screen.press("c"), "") << "a key the map does not have";
}

TEST(Keys, GoToTheTopmostPanelOnTheScreenThatHasAControlOfTheMap)
{
    KeyPanels screen(keys);
    EXPECT_EQ(screen.press("a"), "") << "no panel";
    auto lower = screen.panel({"ok", "first"});
    auto upper = screen.panel({"alpha"});
    EXPECT_EQ(screen.press("a"), "alpha");
    EXPECT_EQ(screen.press("Enter"), "") << "the upper panel has no ok, and the lower one lies below it";

    // A panel with nothing the map names takes no keys: they go on to the one below.
    auto unnamed = screen.panel({"label", "other"});
    EXPECT_EQ(screen.press("a"), "alpha");

    // Sliding out, the upper panel's frame is already below the main view: the lower one takes keys.
    upper->setFrame({0, 480, 320, 460});
    // The main view is 460 high, so a frame starting at 480 lies wholly outside it. The lower
    // panel has no alpha, so "a" falls through to the second name in its list.
    EXPECT_EQ(screen.press("a"), "first");
    lower->setHidden(true);
    // Nothing is left to take the key: one panel is out of sight, one is hidden, and the third
    // holds no name from the map.
    EXPECT_EQ(screen.press("a"), "");
}

TEST(Keys, TabMovesTheFocusOverThePanelOnTopAndEnterOrSpacePressesIt)
{
    KeyPanels screen(keys);
    for (const char* name : {"first", "two", "three"}) // the map names first: the main view takes keys
        screen.mainButton(name);
    auto below = screen.panel({"ok"});
    // The top edge at 460 equals the main view's height, so the panel touches the visible part
    // without overlapping it.
    below->setFrame({0, 460, 320, 460}); // slid out: the focus stays off it
    auto focusedName = [&] { return screen.window.focusedView() ? screen.window.focusedView()->name() : ""; };
    // Tab goes straight to the keyboard because KeyPanels::press expects a key that was used to
    // have fired a button, and moving the focus fires none.
    auto move = [&](const char* key) { EXPECT_TRUE(screen.keyboard.type(screen.window, *keyNamed(key))); };
    EXPECT_EQ(screen.press("Enter"), "") << "no focus, and the main view has no ok";
    move("Tab");
    EXPECT_EQ(focusedName(), "first");
    move("Tab");
    move("Tab");
    EXPECT_EQ(focusedName(), "three");
    move("Tab");
    EXPECT_EQ(focusedName(), "first") << "round again";
    move("Shift+Tab");
    EXPECT_EQ(focusedName(), "three");
    EXPECT_EQ(screen.press("Enter"), "three");
    EXPECT_EQ(screen.press("Space"), "three");

    // A panel on top takes the keys; the focus left beneath it presses nothing there.
    auto upper = screen.panel({"ok", "alpha"});
    screen.addPicker(*upper, "wheels");
    // The focus is still on three, under the new panel, so Enter falls back to the map and presses
    // ok.
    EXPECT_EQ(screen.press("Enter"), "ok");
    // With the focus outside the top panel, stepping backwards enters its ring at the end. The
    // ring is ok, alpha, wheels, so the picker comes first.
    move("Shift+Tab");
    EXPECT_EQ(focusedName(), "wheels") << "a picker is in the ring as a control is";
    move("Shift+Tab");
    EXPECT_EQ(focusedName(), "alpha");
    // The focused button wins over the map, which would send Enter to the ok of this same panel.
    EXPECT_EQ(screen.press("Enter"), "alpha");
    move("Tab");
    move("Tab");
    EXPECT_EQ(focusedName(), "ok") << "past the picker, round again";
    upper->removeFromSuperview();
    EXPECT_EQ(focusedName(), "") << "the focus went with its panel";
}

// The window's own controls close the ring, over the main view and over every panel alike.
TEST(Keys, TabReachesTheWindowsOwnControlsAfterThePanelsAndEnterPressesThem)
{
    KeyPanels screen(keys);
    screen.mainButton("first");
    screen.windowButton("menu");
    auto focusedName = [&] { return screen.window.focusedView() ? screen.window.focusedView()->name() : ""; };
    auto move = [&](const char* key) { EXPECT_TRUE(screen.keyboard.type(screen.window, *keyNamed(key))); };
    move("Tab");
    move("Tab");
    EXPECT_EQ(focusedName(), "menu");
    // The map does not name menu, so it is the focus alone that lets Enter press it.
    EXPECT_EQ(screen.press("Enter"), "menu");
    move("Tab");
    EXPECT_EQ(focusedName(), "first") << "round again";
    auto panel = screen.panel({"ok"});
    // The focus was on first, which the panel now covers. The ring has become ok, menu, and going
    // backwards into it lands on menu.
    move("Shift+Tab");
    EXPECT_EQ(focusedName(), "menu") << "over a panel too, last";
    EXPECT_EQ(screen.press("Space"), "menu");
    // Going on from menu leads round to the panel's ok and not to first, as the covered main view
    // has left the ring.
    move("Tab");
    EXPECT_EQ(focusedName(), "ok");
}

TEST(Keys, ReachTheMainViewsOwnControlsPastEveryPanel)
{
    KeyPanels screen(keys);
    screen.mainButton("first");
    auto ok = screen.mainButton("ok");
    EXPECT_EQ(screen.press("Enter"), "ok") << "no panel";
    EXPECT_EQ(screen.press("b"), "first") << "every control of the main view takes its keys";
    auto panel = screen.panel({"alpha"});
    EXPECT_EQ(screen.press("Enter"), "") << "a panel that takes keys covers the main view";
    EXPECT_EQ(screen.press("a"), "alpha");
    panel->setFrame({0, 480, 320, 460});
    EXPECT_EQ(screen.press("Enter"), "ok") << "the panel slides out";
    // The panel is still a subview of the main view, so a search through all its descendants would
    // find alpha, the first choice for "a".
    EXPECT_EQ(screen.press("a"), "first") << "not the alpha of the panel it still holds";

    ok->setHidden(true);
    EXPECT_EQ(screen.press("Enter"), "") << "a hidden control is not pressed";
    ok->setHidden(false);
    auto group = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    screen.main->addSubview(group);
    group->addSubview(ok);
    // ok itself is visible again by now, so it is the hidden state of its parent that must stop
    // the press.
    group->setHidden(true);
    EXPECT_EQ(screen.press("Enter"), "") << "nor one in a hidden view";
}

TEST(Keys, WhatNoControlTakesIsTypedIntoThePanelsTextField)
{
    KeyPanels screen(keys);
    auto panel = screen.panel({"alpha"});
    // Nothing gives this field the focus; being on the panel that takes the keys is enough for it
    // to be typed into.
    auto field = std::make_shared<ui::TextField>(ui::Rect{0, 20, 100, 30});
    panel->addSubview(field);
    EXPECT_EQ(screen.press("a"), "alpha") << "a key of the map presses its control";
    for (const char* key : {"4", "k", "Space", "7", "Backspace"})
        EXPECT_TRUE(screen.keyboard.type(screen.window, *keyNamed(key))) << key;
    // Backspace took off the 7 and left "4k" with its space, which was typed because no control
    // had the focus for it to press.
    EXPECT_EQ(field->text(), "4k ");
    EXPECT_FALSE(screen.keyboard.type(screen.window, *keyNamed("Ctrl+x"))) << "a command is never typed";
    // Delete empties the field in one stroke, where Backspace takes one character.
    EXPECT_TRUE(screen.keyboard.type(screen.window, *keyNamed("Delete")));
    EXPECT_EQ(field->text(), "");
    field->setHidden(true);
    EXPECT_FALSE(screen.keyboard.type(screen.window, *keyNamed("4")));
}

TEST(Keys, AControlStaysLitWhileItsKeyIsDownAndFiresWhenItComesUp)
{
    KeyPanels screen(keys);
    auto panel = screen.panel({"alpha", "first"});
    // A cast to a reference throws if the view is no control, so the test stops here rather than
    // going on with a null pointer.
    auto& alpha = dynamic_cast<ui::Control&>(*panel->findViewNamed("alpha"));
    auto& first = dynamic_cast<ui::Control&>(*panel->findViewNamed("first"));
    // The number ties a release to its press: 38 stands for a and 56 for b throughout. The test
    // calls the keyboard directly and not KeyPanels::press, which would clear the list of fired
    // buttons, so that list grows to the end.
    ASSERT_TRUE(screen.keyboard.press(screen.window, *keyNamed("a"), 38));
    EXPECT_TRUE(alpha.isHighlighted());
    EXPECT_TRUE(screen.fired().empty()) << "it fires as a finger does, on lifting";

    // Another key comes and goes meanwhile; the first stays down.
    ASSERT_TRUE(screen.keyboard.press(screen.window, *keyNamed("b"), 56));
    screen.keyboard.release(screen.window, 56);
    EXPECT_FALSE(first.isHighlighted());
    EXPECT_TRUE(alpha.isHighlighted());
    EXPECT_EQ(screen.fired(), (std::vector<std::string>{"first"}));

    // A repeat of the held key is a press of its own: the first one fires.
    ASSERT_TRUE(screen.keyboard.press(screen.window, *keyNamed("a"), 38));
    // The second press with 38 ends the first one, which fires alpha, and starts another that
    // keeps it lit. One release then fires it again, so alpha is listed twice.
    EXPECT_EQ(screen.fired(), (std::vector<std::string>{"first", "alpha"}));
    EXPECT_TRUE(alpha.isHighlighted());
    screen.keyboard.release(screen.window, 38);
    EXPECT_FALSE(alpha.isHighlighted());
    EXPECT_EQ(screen.fired(), (std::vector<std::string>{"first", "alpha", "alpha"}));
    screen.keyboard.release(screen.window, 38); // once up, it is up

    // A control taken away while its key is down does not fire.
    ASSERT_TRUE(screen.keyboard.press(screen.window, *keyNamed("b"), 56));
    panel->removeFromSuperview();
    screen.keyboard.release(screen.window, 56);
    // The count stays at first, alpha, alpha. It covers the second release of 38 above as well,
    // which must not have fired anything either.
    EXPECT_EQ(screen.fired().size(), 3u);
}

TEST(Keys, AKeyThatIsTakenShowsTheFocusRingAndAPointerPressHidesIt)
{
    KeyPanels screen(keys);
    screen.panel({"alpha"});
    // The pointer shares the fixture's wheels with the keyboard, so both work on the same state.
    backend::Pointer pointer(screen.wheels);
    EXPECT_FALSE(screen.window.showsFocusRing()) << "none before any key";
    EXPECT_EQ(screen.press("z"), "");
    EXPECT_FALSE(screen.window.showsFocusRing()) << "a key that does nothing";
    EXPECT_EQ(screen.press("a"), "alpha");
    EXPECT_TRUE(screen.window.showsFocusRing());
    // The panel's one button covers 10 by 10 points at its top left corner, so this press hits no
    // button: touching the window anywhere is enough to hide the ring.
    pointer.press(screen.window, {300, 400}, 0);
    pointer.release(screen.window, {300, 400}, 0);
    EXPECT_FALSE(screen.window.showsFocusRing());
}
