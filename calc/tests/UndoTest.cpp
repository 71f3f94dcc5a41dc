/// \file Ctrl+Z after each kind of input puts back what every view of the main layout showed, and
/// redo gives it back.
#include "calc/tests/WindowScreen.h"
#include "panels/ResistorPickerController.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// What a view of the layout shows: for a label its text and colour too.
struct Shown {
    std::string text;
    ui::Color color;
    bool hidden;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) { *out << '"' << shown.text << '"' << (shown.hidden ? " hidden" : ""); }

void collect(const ui::View& view, std::map<std::string, Shown>& shown)
{
    if (auto* label = dynamic_cast<const ui::Label*>(&view))
        shown[view.name()] = {label->text(), label->textColor(), label->isHidden()};
    else if (dynamic_cast<const ui::Control*>(&view))
        shown[view.name()] = {"", {}, view.isHidden()};
    for (const auto& subview : view.subviews())
        collect(*subview, shown);
}

class UndoTest : public PanelScreenTest {
protected:
    // Every named label and control of the main view; no panel is up when it is read.
    std::map<std::string, Shown> shownOnScreen()
    {
        EXPECT_TRUE(panelsOnScreen().empty());
        std::map<std::string, Shown> shown;
        collect(mainView(), shown);
        shown.erase(""); // views the layout does not name
        return shown;
    }

    void keypad(const char* field, const char* key)
    {
        tap(field);
        advance(0.25);
        tap(key);
        tap("done");
        advance(0.25);
    }
};

} // namespace

// From a screen that shows a computed R1 with its standard values, powers and bounds, each input
// changes some of that; Ctrl+Z must put back every view, the power lines and the strip included.
TEST_F(UndoTest, EveryKindOfInputIsTakenBackInEveryViewOfTheLayout)
{
    auto pickerDone = [this](const char* field, long integerRow) {
        tap(field);
        advance(0.25);
        dynamic_cast<ResistorPickerController&>(*screen.resistorPickerController).picker->userSelectRow(integerRow, 0);
        tap("done");
        advance(0.25);
    };
    const std::pair<const char*, std::function<void()>> inputs[] = {
        {"keypad Done", [&] { keypad("vInLabel", "key2"); }},
        {"picker Done", [&] { pickerDone("r2_value", 5); }},
        {"selector choice",
         [&] {
             pickerDone("r1_value", 3); // the computed one: its picker, then the selector
             tap("solve3"); // R2 from the R1 picked
             advance(0.25);
         }},
        {"nearest value",
         [&] {
             tap("nearestAbove");
             advance(0.25);
         }},
        {"best pair",
         [&] {
             tap("pairsButton");
             advance(0.25);
             tap("pair3");
             advance(0.25);
         }},
        {"start over", [&] { screen.startOver(); }},
    };
    keypad("vInLabel", "key9");
    keypad("vOutLabel", "key5");
    pickerDone("r2_value", 2);
    ASSERT_EQ(screen.solvingFor, SolveForR1);
    ASSERT_FALSE(screen.partsStrip().nearestAbove->isHidden());
    ASSERT_FALSE(screen.partsStrip().r1PowerLabel->isHidden());

    auto expectShown = [this](const std::map<std::string, Shown>& expected) {
        const auto now = shownOnScreen();
        ASSERT_EQ(now.size(), expected.size());
        for (const auto& [name, shown] : expected) {
            SCOPED_TRACE(name);
            EXPECT_EQ(now.at(name).text, shown.text);
            EXPECT_EQ(now.at(name).color, shown.color);
            EXPECT_EQ(now.at(name).hidden, shown.hidden);
        }
    };
    for (const auto& [input, enter] : inputs) {
        SCOPED_TRACE(input);
        const auto before = shownOnScreen();
        const int32_t solvingBefore = screen.solvingFor;
        enter();
        const auto entered = shownOnScreen();
        const int32_t solvingEntered = screen.solvingFor;
        ASSERT_NE(entered, before) << "the input changes the screen";
        screen.undo();
        expectShown(before);
        EXPECT_EQ(screen.solvingFor, solvingBefore);
        // Redo gives the input back whole, and undo takes it again.
        screen.redo();
        {
            SCOPED_TRACE("redone");
            expectShown(entered);
            EXPECT_EQ(screen.solvingFor, solvingEntered);
        }
        screen.undo();
        expectShown(before);
    }
}

TEST_F(UndoTest, RedoGivesBackWhatUndoTookUntilANewInput)
{
    keypad("vInLabel", "key9");
    keypad("vOutLabel", "key5");
    keypad("vInLabel", "key8");
    screen.redo(); // nothing taken back yet: nothing to give
    EXPECT_EQ(screen.vInLabel->text(), "Vin: 8V");
    screen.undo();
    screen.undo();
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: ?");
    screen.redo();
    screen.redo();
    EXPECT_EQ(screen.vInLabel->text(), "Vin: 8V");
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 5V");
    screen.redo(); // all given back
    EXPECT_EQ(screen.vInLabel->text(), "Vin: 8V");

    // A new input after an undo ends what could be redone; a start over is one too.
    screen.undo();
    keypad("vOutLabel", "key3");
    screen.redo();
    EXPECT_EQ(screen.vInLabel->text(), "Vin: 9V");
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 3V");
    screen.undo();
    screen.startOver();
    screen.redo();
    EXPECT_EQ(screen.vInLabel->text(), "Vin: ?");
    screen.undo();
    EXPECT_EQ(screen.vInLabel->text(), "Vin: 9V");
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 5V");
}

// "computed" is said of the computed field only, and follows undo and redo.
TEST_F(UndoTest, TheComputedFieldIsSaidToBeComputedThroughUndoAndRedo)
{
    auto hints = [this] {
        std::string said;
        for (const char* field : {"vInField", "vOutField", "r1Field", "r2Field"})
            said += field + (": " + mainView().findViewNamed(field)->accessibilityHint()) + "; ";
        return said;
    };
    const std::string none = "vInField: ; vOutField: ; r1Field: ; r2Field: ; ";
    keypad("vInLabel", "key9");
    keypad("vOutLabel", "key5");
    EXPECT_EQ(hints(), none);
    tap("r2_value");
    advance(0.25);
    tap("done");
    advance(0.25);
    EXPECT_EQ(hints(), "vInField: ; vOutField: ; r1Field: computed; r2Field: ; ");
    screen.undo();
    EXPECT_EQ(hints(), none);
    screen.redo();
    EXPECT_EQ(hints(), "vInField: ; vOutField: ; r1Field: computed; r2Field: ; ");
    screen.startOver();
    EXPECT_EQ(hints(), none);
}
