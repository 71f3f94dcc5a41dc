/// \file The solve-for selector.
#include "panels/SolveController.h"
#include "panels/tests/PanelHost.h"

#include <gtest/gtest.h>

using SolveControllerTest = PanelHostTest;

// Works the solve-for selector by its buttons and checks the order of events: the record is
// written, the slide-out starts, and then the delegate is told. `hearing` runs at the moment of
// that call, so the expectations inside it see the state the delegate would see, while `heard`
// collects the names of the calls.
TEST_F(SolveControllerTest, AButtonStoresItsCodeStartsTheSlideOutAndThenTellsTheDelegate)
{
    // The codes are the buttons' tags in the layout: Vin, Vout, R1, R2.
    struct Case { const char* button; int32_t code; };
    // Code 0 comes after 2, so a button that stored nothing would leave the 2 behind and be
    // noticed.
    const Case cases[] = {{"solve2", 2}, {"solve0", 0}, {"solve3", 3}, {"solve1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ui::View* selector = showSelector().view();
        advance(0.25);
        heard.clear();
        hearing = [&](const std::string&) {
            EXPECT_EQ(solveData->getSolveForAttribute(), c.code) << "the record is written first";
            // The frame already holds its end position, one screen height down, though the view is
            // still on the main view.
            EXPECT_EQ(selector->frame(), (ui::Rect{0, 480, 320, 480})) << "then the slide-out starts";
            EXPECT_EQ(selector->superview(), &mainView());
        };
        tap(c.button);
        // The lambda refers to locals of this pass and must not outlive them.
        hearing = nullptr;
        EXPECT_EQ(heard, std::vector<std::string>{"solveControllerDone"});
        advance(0.25);
    }
}

TEST_F(SolveControllerTest, TheRecordKeepsTheLastChoiceBetweenShowings)
{
    showSelector();
    tap("solve3");
    advance(0.25);
    showSelector();
    EXPECT_EQ(solveData->getSolveForAttribute(), 3);
    // Drops the call of the first showing, so that only the second choice is counted.
    heard.clear();
    tap("solve3");
    EXPECT_EQ(heard, std::vector<std::string>{"solveControllerDone"})
        << "choosing the quantity already chosen is a choice like any other";
}

TEST_F(SolveControllerTest, CancelLeavesTheRecordAsItWasSlidesOutAndThenTellsTheDelegate)
{
    // A known value set beforehand makes any write by the cancel button show.
    solveData->setSolveForAttribute(3);
    ui::View* selector = showSelector().view();
    advance(0.25);
    hearing = [&](const std::string&) {
        EXPECT_EQ(selector->frame(), (ui::Rect{0, 480, 320, 480})) << "the slide-out has started";
    };
    tap("cancel");
    hearing = nullptr;
    EXPECT_EQ(heard, std::vector<std::string>{"solveControllerCancelled"});
    EXPECT_EQ(solveData->getSolveForAttribute(), 3) << "the record is untouched";
    advance(0.25);
    EXPECT_TRUE(panelsOnScreen().empty());
}
