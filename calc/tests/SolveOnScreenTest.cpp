/// \file The solve-for selector on the main screen.
#include "panels/SolveController.h"
#include "calc/tests/WindowScreen.h"

#include <gtest/gtest.h>

using SolveOnScreenTest = PanelScreenTest;

TEST_F(SolveOnScreenTest, AButtonStoresItsCodeStartsTheSlideOutAndThenTellsTheMainScreen)
{
    struct Case { const char* button; int32_t code; };
    const Case cases[] = {{"solve2", SolveForR1}, {"solve0", SolveForVin}, {"solve3", SolveForR2}, {"solve1", SolveForVout}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        screen.showSolveKeypad();
        advance(0.25);
        ui::View* selector = screen.solveController->view();
        std::vector<std::string> heard;
        screen.heard = [&](const std::string& callback) {
            heard.push_back(callback);
            EXPECT_EQ(screen.solveData->getSolveForAttribute(), c.code) << "the record is written first";
            EXPECT_EQ(selector->frame(), (ui::Rect{0, 480, 320, 480})) << "then the slide-out starts";
            EXPECT_EQ(selector->superview(), &mainView());
        };
        tap(c.button);
        screen.heard = nullptr;
        EXPECT_EQ(heard, std::vector<std::string>{"solveControllerDone"});
        EXPECT_EQ(screen.solvingFor, c.code);
        advance(0.25);
    }
}

TEST_F(SolveOnScreenTest, TheRecordKeepsTheLastChoiceBetweenShowings)
{
    screen.showSolveKeypad();
    tap("solve3");
    advance(0.25);
    screen.showSolveKeypad();
    EXPECT_EQ(screen.solveData->getSolveForAttribute(), SolveForR2);
    tap("solve3");
    EXPECT_EQ(screen.solvingFor, SolveForR2) << "choosing the quantity already solved for is a choice like any other";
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

TEST_F(SolveOnScreenTest, CancelLeavesTheRecordAndTheComputedFigureAsTheyWereAndComputesNothing)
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
    ui::View* selector = screen.solveController->view();
    std::vector<std::string> heard;
    screen.heard = [&](const std::string& callback) {
        heard.push_back(callback);
        EXPECT_EQ(selector->frame(), (ui::Rect{0, 480, 320, 480})) << "the slide-out has started";
    };
    screen.vOutHi->setText("not computed again"); // a solve would write it
    tap("cancel");
    screen.heard = nullptr;
    EXPECT_EQ(heard, std::vector<std::string>{"solveControllerCancelled"});
    EXPECT_EQ(screen.solveData->getSolveForAttribute(), SolveForR2) << "the record is untouched";
    EXPECT_EQ(screen.solvingFor, SolveForVout);
    EXPECT_EQ(screen.showSolveController, 0);
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 5.000V") << "the edit is taken back";
    EXPECT_EQ(screen.vOutHi->text(), "Hi: 5.250V") << "as it was before the edit, not computed anew";
    advance(0.25);
    EXPECT_TRUE(panelsOnScreen().empty());
}
