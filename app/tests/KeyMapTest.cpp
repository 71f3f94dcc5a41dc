/// \file The application's key map: what each key presses on the keypad, the selector and the
/// picker, the best pairs and the main screen, and that every control it names is in a layout.
#include "app/KeyMap.h"
#include "backend/tests/KeyPanels.h"
#include "foundation/Bundle.h"
#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> keypadControls()
{
    std::vector<std::string> names = {"done", "cancel", "backspace"};
    for (int i = 0; i < 12; ++i)
        names.push_back("key" + std::to_string(i));
    return names;
}

const std::vector<std::string> selectorControls = {"solve0", "solve1", "solve2", "solve3", "cancel"};
const std::vector<std::string> pickerControls = {"done", "cancel"};
const std::vector<std::string> mainControls = {"vInField", "vOutField", "r1Field", "r2Field"};

// Every name a layout's views carry.
void collectNames(const foundation::PropertyList& entry, std::set<std::string>& names)
{
    if (const auto* name = entry.find("name"); name && name->type == foundation::PropertyList::Type::String)
        names.insert(name->string);
    for (const auto& [key, value] : entry.dictionary)
        collectNames(value, names);
    for (const auto& element : entry.array)
        collectNames(element, names);
}

} // namespace

TEST(KeyMap, WhatEachKeyPressesOnEachPanel)
{
    struct Case {
        const char* key;
        const char* keypad;
        const char* selector;
        const char* picker;
        const char* main = "";
    } cases[] = {
        {"0", "key0", "", ""},           {"1", "key1", "solve0", ""},      {"2", "key2", "solve1", ""},
        {"3", "key3", "solve2", ""},     {"4", "key4", "solve3", ""},      {"5", "key5", "", ""},
        {"9", "key9", "", ""},           {".", "key10", "", ""},           {",", "key10", "", ""},
        {"Backspace", "backspace", "", ""},  {"Delete", "key11", "", ""},      {"Enter", "done", "", "done"},
        {"Escape", "cancel", "cancel", "cancel"},    {"i", "", "solve0", "", "vInField"}, {"O", "", "solve1", "", "vOutField"},
        {"t", "", "solve2", "", "r1Field"}, {"b", "", "solve3", "", "r2Field"}, {"x", "", "", ""},
        {"Left", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        for (auto [controls, expected] : {std::pair{keypadControls(), c.keypad}, std::pair{selectorControls, c.selector},
                                          std::pair{pickerControls, c.picker}}) {
            KeyPanels screen(dividerKeys());
            screen.panel(controls);
            EXPECT_EQ(screen.press(c.key), expected);
        }
        KeyPanels mainScreen(dividerKeys());
        for (const std::string& name : mainControls)
            mainScreen.mainButton(name);
        EXPECT_EQ(mainScreen.press(c.key), c.main) << "on the main screen";
    }
}

TEST(KeyMap, WhatEachKeyPressesOnTheBestPairsAndTheMainScreen)
{
    struct Case {
        const char* key;
        const char* pairs;
        const char* mainScreen;
    } cases[] = {
        {"1", "pair1", ""}, {"4", "pair4", ""}, {"8", "pair8", ""},           {"9", "", ""},
        {"Escape", "cancel", ""}, {"p", "", "pairsButton"}, {"[", "", "nearestBelow"}, {"]", "", "nearestAbove"},
    };
    std::vector<std::string> pairsControls = {"cancel"};
    for (int i = 1; i <= 8; ++i)
        pairsControls.push_back("pair" + std::to_string(i));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        KeyPanels pairs(dividerKeys());
        pairs.panel(pairsControls);
        EXPECT_EQ(pairs.press(c.key), c.pairs);
        KeyPanels mainScreen(dividerKeys());
        for (const char* name : {"pairsButton", "nearestBelow", "nearestAbove"})
            mainScreen.mainButton(name);
        EXPECT_EQ(mainScreen.press(c.key), c.mainScreen);
    }
}

TEST(KeyMap, EveryControlItNamesIsInTheLayoutOfAPanel)
{
    std::set<std::string> names;
    for (const char* layout :
         {"KeypadController", "SolveController", "ResistorPickerController", "BestPairsController", "MainViewController"}) {
        auto path = foundation::Bundle::mainBundle().pathForResource(layout, "plist");
        ASSERT_TRUE(path) << layout;
        auto read = foundation::readPropertyList(*path);
        ASSERT_TRUE(read.value) << read.error;
        collectNames(*read.value, names);
    }
    for (const auto& binding : dividerKeys())
        for (const auto& control : binding.controls)
            EXPECT_TRUE(names.contains(control)) << control;
}
