/// \file The application's key map: what each key presses on the keypad, the selector and the
/// picker, the best pairs and the main screen, that every control it names is in a layout, and
/// that the keys' help tells of every key where it works.
#include "app/KeyMap.h"
#include "backend/WindowMenu.h"
#include "backend/tests/KeyPanels.h"
#include "panels/ProgramHelp.h"
#include "foundation/Bundle.h"
#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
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

// Each panel's layout, by where the keys' help says its keys work.
const std::map<std::string, std::string> panelLayouts = {
    {"main screen", "MainViewController"}, {"keypad", "KeypadController"}, {"selector", "SolveController"},
    {"picker", "ResistorPickerController"}, {"best pairs", "BestPairsController"}, {"help", "HelpController"},
    {"circuit", "CircuitController"},
};

// The names of the views in a layout.
std::set<std::string> namesIn(const std::string& layout)
{
    std::set<std::string> names;
    auto path = foundation::Bundle::mainBundle().pathForResource(layout, "plist");
    EXPECT_TRUE(path) << layout;
    if (!path)
        return names;
    auto read = foundation::readPropertyList(*path);
    EXPECT_TRUE(read.value) << read.error;
    if (read.value)
        collectNames(*read.value, names);
    return names;
}

// The keys a line of the keys' help names: key names, and ranges such as "0-9".
std::vector<backend::KeyPress> keysOf(const KeyHelp& line)
{
    std::vector<backend::KeyPress> keys;
    std::istringstream words(line.keys);
    for (std::string word; words >> word;) {
        if (word.size() == 3 && word[1] == '-') {
            for (char c = word[0]; c <= word[2]; ++c)
                keys.push_back({backend::Key::Character, static_cast<char32_t>(c)});
        } else if (auto key = backend::keyNamed(word)) {
            keys.push_back(*key);
        }
    }
    return keys;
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
        {"Escape", "cancel", ""}, {"p", "", "pairsButton"}, {"c", "", "circuitButton"}, {"[", "", "nearestBelow"}, {"]", "", "nearestAbove"},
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
        for (const char* name : {"pairsButton", "circuitButton", "nearestBelow", "nearestAbove"})
            mainScreen.mainButton(name);
        EXPECT_EQ(mainScreen.press(c.key), c.mainScreen);
    }
}

TEST(KeyMap, EveryControlItNamesIsInTheLayoutOfAPanel)
{
    std::set<std::string> names;
    for (const auto& [where, layout] : panelLayouts)
        names.merge(namesIn(layout));
    names.insert(backend::menuButtonName); // the window's own, in its title strip
    for (const auto& binding : dividerKeys())
        for (const auto& control : binding.controls)
            EXPECT_TRUE(names.contains(control)) << control;
}

// A key that presses a control of a panel is in the keys' help of that panel: F1 under the main
// screen, Escape under each panel that has a Cancel or a Close.
TEST(KeyMap, TheKeysHelpTellsOfEveryKeyOnEveryPanelThatHasItsControl)
{
    std::map<std::string, std::vector<backend::KeyPress>> helped;
    for (const KeyHelp& line : keyHelp()) {
        EXPECT_TRUE(line.where == "anywhere" || panelLayouts.contains(line.where)) << line.where;
        for (const backend::KeyPress& key : keysOf(line))
            helped[line.where].push_back(key);
    }
    for (const auto& [where, layout] : panelLayouts) {
        const std::set<std::string> names = namesIn(layout);
        for (const auto& binding : dividerKeys()) {
            bool pressesHere = std::any_of(binding.controls.begin(), binding.controls.end(),
                                           [&](const std::string& control) { return names.contains(control); });
            const auto& keys = helped[where];
            if (pressesHere) {
                EXPECT_NE(std::find(keys.begin(), keys.end(), binding.key), keys.end())
                    << backend::keyCap(binding.key) << " is not in the help of the " << where;
            }
        }
    }
}
