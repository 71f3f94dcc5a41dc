/// \file The main screen's menus for a pointer's user: the background's commands, and a field's
/// Compute this.
#include "calc/tests/WindowScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads and runs menu commands through commandsAt, without opening a menu. In titlesAt and choose
// a null name stands for the background, otherwise the name is looked up under the main view.
class MenuTest : public PanelScreenTest {
protected:
    std::vector<std::string> titlesAt(const char* name)
    {
        std::vector<std::string> titles;
        for (const ui::Command& command : screen.commandsAt(name ? mainView().findViewNamed(name) : nullptr))
            titles.push_back(command.title);
        return titles;
    }

    // Runs the first command with this title and stops looking. A missing title is recorded as a
    // failure but doesn't end the test, so the expectations after it still run.
    void choose(const char* name, const std::string& title)
    {
        for (const ui::Command& command : screen.commandsAt(name ? mainView().findViewNamed(name) : nullptr))
            if (command.title == title)
                return command.run();
        ADD_FAILURE() << "no " << title << " on " << (name ? name : "the background");
    }

    // Writes the four texts and computes nothing; a test calls keypadDone afterwards when it needs
    // a solved screen.
    void given(const char* vin, const char* vout, const char* r1, const char* r2)
    {
        screen.vInLabel->setText(vin);
        screen.vOutLabel->setText(vout);
        screen.r1_value->setText(r1);
        screen.r2_value->setText(r2);
    }
};

} // namespace

TEST_F(MenuTest, TheBackgroundOffersTheScreensCommandsWhileNoPanelIsUp)
{
    // Whole vectors are compared, so an extra command or another order fails too.
    const std::vector<std::string> commands = {"Undo", "Redo", "Start over", "Help"};
    EXPECT_EQ(titlesAt(nullptr), commands);
    EXPECT_EQ(titlesAt("pairsButton"), std::vector<std::string>{}) << "a control other than a field";
    tap("vInLabel");
    EXPECT_EQ(titlesAt(nullptr), std::vector<std::string>{}) << "a panel is up";
    tap("key7");
    tap("done");
    EXPECT_EQ(titlesAt(nullptr), std::vector<std::string>{}) << "still sliding out";
    // Longer than the quarter-second slide-out, so the keypad has left and the background has its
    // commands again.
    advance(0.3);
    choose(nullptr, "Undo");
    EXPECT_EQ(screen.vInLabel->text(), "Vin: ?");
    choose(nullptr, "Redo");
    EXPECT_EQ(screen.vInLabel->text(), "Vin: 7V");
    choose(nullptr, "Start over");
    EXPECT_EQ(screen.vInLabel->text(), "Vin: ?");
    choose(nullptr, "Help");
    EXPECT_EQ(panelsOnScreen(), std::vector<std::string>{"HelpController"});
}

// Compute this is the selector's choice without the selector: Vout computed, then R1 from it.
TEST_F(MenuTest, ComputeThisOnAFieldComputesItFromTheOtherThree)
{
    // Vout is 12 x 4.7 / (1.2 + 4.7) = 9.559 V once keypadDone computes it. Until then R1 has only
    // two of the three figures it needs.
    given("Vin: 12V", "Vout: ?", "1.2K 5%", "4.7K 5%");
    EXPECT_EQ(titlesAt("r1Field"), std::vector<std::string>{}) << "Vout has no figure yet";
    screen.keypadDone();
    ASSERT_EQ(screen.vOutLabel->text(), "Vout: 9.559V");
    EXPECT_EQ(titlesAt("vOutField"), std::vector<std::string>{}) << "computed already";
    EXPECT_EQ(titlesAt("r1Field"), std::vector<std::string>{"Compute this"});
    // A Vout other than the computed one makes R1 change: 4.7K x 12 / 6 - 4.7K = 4.7K, against the
    // 1.2K given.
    screen.vOutLabel->setText("Vout: 6V");
    choose("r1Field", "Compute this");
    EXPECT_EQ(screen.solvingFor, SolveForR1);
    EXPECT_EQ(screen.r1_value->text(), "4.700K");
    EXPECT_EQ(window->focusedView(), mainView().findViewNamed("r1Field")) << "the result takes the focus";
    // One undo takes back both the choice of quantity and the figure it produced.
    screen.undo();
    EXPECT_EQ(screen.solvingFor, SolveForVout);
    EXPECT_EQ(screen.r1_value->text(), "1.2K 5%");
}

// The selector marks the quantity computed as it opens.
TEST_F(MenuTest, TheSelectorMarksTheQuantityComputedNow)
{
    given("Vin: 12V", "Vout: ?", "1.2K 5%", "4.7K 5%");
    screen.keypadDone();
    // Vout is the computed quantity, so Done on its keypad leads to the selector. The first wait
    // lets the keypad slide in, the second lets it leave, and the selector must then be the only
    // panel.
    tap("vOutLabel");
    advance(0.3);
    tap("done");
    advance(0.3);
    ASSERT_EQ(panelsOnScreen(), std::vector<std::string>{"SolveController"});
    // The buttons are named solve0 to solve3 after the quantity codes. Both the hint and the
    // yellow title are compared for each code, so a mark on a wrong button fails as surely as a
    // missing one.
    for (int code = 0; code < 4; ++code) {
        auto* button = dynamic_cast<ui::Button*>(window->topmostViewNamed("solve" + std::to_string(code)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->accessibilityHint(), code == SolveForVout ? "computed now" : "") << code;
        EXPECT_EQ(button->titleColor() == ui::Color::colorWithRed(1, 1, 0, 1), code == SolveForVout) << code;
    }
}
