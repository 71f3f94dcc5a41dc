/// \file The solve-for selector on the main screen: what it is asked for, and what its choice computes.
#include "calc/tests/WindowScreen.h"

#include <gtest/gtest.h>

using SolveOnScreenTest = PanelScreenTest;

TEST_F(SolveOnScreenTest, EachChoiceIsWhatTheMainScreenSolvesForFromThenOn)
{
    for (int32_t code : {SolveForR1, SolveForVin, SolveForR2, SolveForVout}) {
        SCOPED_TRACE(code);
        screen.showSolveKeypad();
        advance(0.25);
        tap("solve" + std::to_string(code));
        EXPECT_EQ(screen.solvingFor, code);
        advance(0.25);
    }
}

TEST_F(SolveOnScreenTest, EditingTheSolvedQuantityAsksWhichToComputeNext)
{
    screen.vInLabel->setText("Vin: 10V");
    screen.r1_value->setText("4.7K 5%");
    screen.r2_value->setText("4.7K 5%");
    screen.keypadDone();
    ASSERT_EQ(screen.solvingFor, SolveForVout);
    tap("vOutLabel");
    tap("key2");
    tap("done");
    advance(0.25);
    ASSERT_EQ(panelsOnScreen(), std::vector<std::string>{"SolveController"});
    tap("solve2");
    EXPECT_EQ(screen.r1_value->text(), "18.800K");
    EXPECT_EQ(screen.r1_value->textColor(), ui::Color::colorWithRed(1, 1, 0, 1));
}

TEST_F(SolveOnScreenTest, CancelLeavesTheComputedFigureAsItWasAndComputesNothing)
{
    screen.vInLabel->setText("Vin: 10V");
    screen.r1_value->setText("4.7K 5%");
    screen.r2_value->setText("4.7K 5%");
    screen.keypadDone();
    ASSERT_EQ(screen.solvingFor, SolveForVout);
    screen.solveData->setSolveForAttribute(SolveForR2);
    // Editing the computed Vout brings up the selector; Cancel there takes the edit back.
    tap("vOutLabel");
    tap("key2");
    tap("done");
    advance(0.25);
    screen.vOutHi->setText("not computed again"); // a solve would write it
    tap("cancel");
    EXPECT_EQ(screen.solvingFor, SolveForVout);
    EXPECT_EQ(screen.showSolveController, 0);
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 5.000V") << "the edit is taken back";
    EXPECT_EQ(screen.vOutHi->text(), "Hi: 5.250V") << "as it was before the edit, not computed anew";
    advance(0.25);
    EXPECT_TRUE(panelsOnScreen().empty());
}
