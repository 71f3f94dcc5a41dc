/// \file The resistor picker on the main screen: each resistor's own model and slots, and Cancel.
#include "calc/tests/WindowScreen.h"
#include "panels/ResistorPickerController.h"
#include "scene/ResistorModel.h"

#include <gtest/gtest.h>

#include <array>

using PickerOnScreenTest = PanelScreenTest;

// Picks R1, then R2, on one screen, so that a Done writing to the wrong resistor's slot would show
// in the arrays at the end.
TEST_F(PickerOnScreenTest, R2OpensOnItsModelAndItsDoneLeavesTheSlotsOfR1Alone)
{
    screen.r1Pressed(nullptr);
    ASSERT_NE(screen.resistorPickerController, nullptr);
    auto& picker = dynamic_cast<ResistorPickerController&>(*screen.resistorPickerController);
    EXPECT_EQ(picker.resistorID->text(), "R1");
    // Arguments are row, then wheel: row 3 of the first wheel is the integer 4.
    picker.picker->userSelectRow(3, 0);
    tap("done");
    EXPECT_EQ(screen.r1_value->text(), "4.3K 5%") << ".3 is the closer to the .0 shown before";
    advance(0.25);

    // The value is put in the model and not in the label, so the 18 found on the first wheel must
    // come from R2's model: 18800 is 18.8K.
    screen.r2Model()->setValue(18800);
    screen.r2Pressed(nullptr);
    auto& second = dynamic_cast<ResistorPickerController&>(*screen.resistorPickerController);
    EXPECT_EQ(second.resistorID->text(), "R2");
    EXPECT_EQ(second.picker->titleForRow(second.picker->selectedRowInComponent(0), 0), "18");
    second.picker->userSelectRow(0, 3);
    tap("done");
    EXPECT_EQ(screen.r2_value->text(), "18.0K 1%");
    // Element 0 is R1's slot and element 1 is R2's. Integer rows count from 1, so 4 is row 3 and
    // 18 is row 17. Fraction row 0 means .3 for R1 but .0 for R2: a fraction row has a meaning
    // only together with its integer.
    EXPECT_EQ(screen.integerIndex, (std::array<int32_t, 2>{3, 17}));
    EXPECT_EQ(screen.fractionIndex, (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(screen.magnitudeIndex, (std::array<int32_t, 2>{1, 1}));
    EXPECT_EQ(screen.toleranceIndex, (std::array<int32_t, 2>{1, 0}));
}

TEST_F(PickerOnScreenTest, CancelWritesNothingComputesNothingAndLeavesTheSolvedQuantityAsItWas)
{
    struct Case { const char* name; bool r1Solved; };
    // The second case goes on from the same screen, which the first Cancel must have left without
    // an R1 for keypadDone to solve: 1.0K x 10 / 4 - 1.0K = 1.5K.
    for (const Case c : {Case{"from the first screen", false}, Case{"on the solved R1", true}}) {
        SCOPED_TRACE(c.name);
        if (c.r1Solved) {
            screen.vInLabel->setText("Vin: 10V");
            screen.vOutLabel->setText("Vout: 4V");
            screen.r2_value->setText("1.0K 5%");
            screen.keypadDone();
            ASSERT_EQ(screen.solvingFor, SolveForR1);
        }
        // Taken before the picker opens, so a change made by opening it counts as well as one made
        // by Cancel.
        const std::string r1Text = screen.r1_value->text();
        const int32_t solvingFor = screen.solvingFor;
        const auto slots = std::array{screen.integerIndex, screen.fractionIndex, screen.magnitudeIndex, screen.toleranceIndex};
        screen.r1Pressed(nullptr);
        advance(0.25);
        auto& picker = dynamic_cast<ResistorPickerController&>(*screen.resistorPickerController);
        // Two wheels are turned so that Cancel has a choice to discard.
        picker.picker->userSelectRow(3, 0);
        picker.picker->userSelectRow(2, 2);
        tap("cancel");
        EXPECT_EQ(screen.r1_value->text(), r1Text);
        EXPECT_EQ((std::array{screen.integerIndex, screen.fractionIndex, screen.magnitudeIndex, screen.toleranceIndex}), slots);
        EXPECT_EQ(screen.solvingFor, solvingFor);
        EXPECT_EQ(screen.showSolveController, 0) << "the next solve computes; it brings up no selector";
        // A selector could come up only after the picker has left, so the panels are looked at
        // once the slide-out is over.
        advance(0.25);
        EXPECT_TRUE(panelsOnScreen().empty()) << "no selector either";
    }
}
