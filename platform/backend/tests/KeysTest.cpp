#include "backend/Keys.h"
#include "backend/Wheels.h"
#include "ui/Control.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using backend::Key;
using backend::KeyPress;
using backend::keyNamed;
using backend::pressKey;

namespace {

// A window with a main view, and panels of named buttons that write down which was pressed.
struct Screen {
    ui::Window window{ui::Rect{0, 0, 320, 480}};
    std::shared_ptr<ui::View> main = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});
    std::vector<std::string> pressed;
    backend::Wheels wheels;
    Screen() { window.addSubview(main); }

    std::shared_ptr<ui::View> panel(const std::vector<std::string>& names)
    {
        auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 460});
        for (const auto& name : names) {
            auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, 10, 10});
            button->setName(name);
            button->addAction(ui::ControlEvent::TouchUpInside, [this, name](ui::Control*) { pressed.push_back(name); });
            panel->addSubview(button);
        }
        main->addSubview(panel);
        return panel;
    }
    std::shared_ptr<ui::View> keypad()
    {
        std::vector<std::string> names = {"done", "cancel"};
        for (int i = 0; i < 12; ++i)
            names.push_back("key" + std::to_string(i));
        return panel(names);
    }
    std::shared_ptr<ui::View> selector() { return panel({"solve0", "solve1", "solve2", "solve3"}); }

    std::string press(const std::string& keyName)
    {
        pressed.clear();
        auto key = keyNamed(keyName);
        EXPECT_TRUE(key) << keyName;
        bool used = key && pressKey(window, *key, wheels);
        EXPECT_EQ(used, !pressed.empty());
        return pressed.empty() ? "" : pressed.front();
    }
};

} // namespace

TEST(Keys, NamesReadAsKeys)
{
    EXPECT_EQ(keyNamed("Enter"), (KeyPress{Key::Enter, 0}));
    EXPECT_EQ(keyNamed("Left"), (KeyPress{Key::Left, 0}));
    EXPECT_EQ(keyNamed("7"), (KeyPress{Key::Character, U'7'}));
    EXPECT_EQ(keyNamed("I"), (KeyPress{Key::Character, U'i'}));
    EXPECT_EQ(keyNamed(""), std::nullopt);
    EXPECT_EQ(keyNamed("enter"), std::nullopt);
    EXPECT_EQ(keyNamed("\xc3\xa9"), std::nullopt);
}

TEST(Keys, OnTheKeypadPressTheDigitsPointClearDoneAndCancel)
{
    Screen screen;
    screen.keypad();
    struct Case {
        const char* key;
        const char* control;
    } cases[] = {
        {"0", "key0"},      {"5", "key5"},        {"9", "key9"},        {".", "key10"},     {",", "key10"},
        {"Backspace", "key11"}, {"Delete", "key11"}, {"Enter", "done"}, {"Escape", "cancel"}, {"x", ""},
        {"Left", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(screen.press(c.key), c.control);
    }
}

TEST(Keys, OnTheSelectorTheFirstFourDigitsAndLettersChoose)
{
    Screen screen;
    screen.selector();
    struct Case {
        const char* key;
        const char* control;
    } cases[] = {
        {"1", "solve0"}, {"2", "solve1"}, {"3", "solve2"}, {"4", "solve3"}, {"i", "solve0"}, {"O", "solve1"},
        {"t", "solve2"}, {"b", "solve3"}, {"5", ""},       {"0", ""},       {"Enter", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(screen.press(c.key), c.control);
    }
}

TEST(Keys, GoToTheTopmostPanelOnTheScreenOnly)
{
    Screen screen;
    EXPECT_EQ(screen.press("1"), "") << "no panel";
    auto keypad = screen.keypad();
    auto selector = screen.selector();
    EXPECT_EQ(screen.press("1"), "solve0");
    EXPECT_EQ(screen.press("Enter"), "") << "the selector has no Done, and the keypad lies below it";

    // Sliding out, the selector's frame is already below the main view: the keypad takes keys.
    selector->setFrame({0, 480, 320, 460});
    EXPECT_EQ(screen.press("1"), "key1");
    keypad->setHidden(true);
    EXPECT_EQ(screen.press("1"), "");
}
