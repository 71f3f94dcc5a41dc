/// \file The panels' slide in and out over the main screen: frames, timing and the order of calls.
#include "panels/KeypadController.h"
#include "panels/ResistorPickerController.h"
#include "panels/SolveController.h"
#include "calc/tests/WindowScreen.h"

#include <gtest/gtest.h>

namespace {

using PresentationTest = PanelScreenTest;

// One row for each panel, so the tests can run the same checks on all three: how to show it, where
// the screen keeps it, what closes it and which callback the screen then hears.
struct Kind {
    const char* panel;
    std::function<void(MainViewController&)> show;
    // A pointer to member, not a pointer to the panel: it is read after show has run, when the
    // property holds the panel just made.
    std::shared_ptr<ui::ViewController> MainViewController::*property;
    const char* closeControl;
    const char* callback;
    // In the main view's coordinates, as the panel is its subview.
    ui::Rect slideOutEnd; // with the 320 x 480 window
};

// The keypad and the picker keep the main view's height of 460 as they leave, while the selector
// takes the window's 480. The selector is closed by choosing a quantity, here code 2.
const Kind kinds[] = {
    {"KeypadController", [](MainViewController& s) { s.VinPressed(nullptr); }, &MainViewController::keypadController,
     "done", "keypadDone", {0, 480, 320, 460}},
    {"ResistorPickerController", [](MainViewController& s) { s.r1Pressed(nullptr); },
     &MainViewController::resistorPickerController, "done", "pickerDone", {0, 480, 320, 460}},
    {"SolveController", [](MainViewController& s) { s.showSolveKeypad(); }, &MainViewController::solveController,
     "solve2", "solveControllerDone", {0, 480, 320, 480}},
};

} // namespace

// The panels aren't closed between passes, so each one slides in over those before it and must
// still be the last subview.
TEST_F(PresentationTest, EveryPanelSlidesUpFromJustBelowTheMainViewUntilItCoversIt)
{
    ASSERT_EQ(mainView().frame(), (ui::Rect{0, 20, 320, 460}));
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.panel);
        kind.show(screen);
        auto& panel = screen.*kind.property;
        ASSERT_NE(panel, nullptr);
        ui::View* view = panel->view();
        EXPECT_EQ(mainView().subviews().back().get(), view) << "above the main view's content";
        // The presentation frame is what is seen during the slide; the frame holds the end
        // position from the start. The panel starts at 460, the main view's height. Adding the
        // main view's own y of 20 would give 480.
        EXPECT_EQ(view->presentationFrame(), (ui::Rect{0, 460, 320, 460})) << "the main view's y plays no part";
        EXPECT_EQ(view->frame(), (ui::Rect{0, 0, 320, 460}));
        advance(0.125);
        // Half the time is half the way: 460 / 2 = 230.
        EXPECT_NEAR(view->presentationFrame().y, 230, 1e-9);
        advance(0.125);
        EXPECT_EQ(view->presentationFrame(), (ui::Rect{0, 0, 320, 460}));
    }
}

TEST_F(PresentationTest, TheDelegateHearsAtTheStartOfTheSlideOutAndTheViewGoesAQuarterSecondAfter)
{
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.panel);
        kind.show(screen);
        // The slide in must be over, or the presentation frame at the close wouldn't be the full
        // panel.
        advance(0.25);
        ui::View* view = (screen.*kind.property)->view();
        std::vector<std::string> heard;
        // Runs inside the tap below, so its expectations see the screen at the very moment of the
        // callback: the frame is at its end already, but nothing has moved yet. It refers to
        // locals of this pass and is therefore cleared right after the tap.
        screen.heard = [&](const std::string& callback) {
            heard.push_back(callback);
            EXPECT_EQ(view->superview(), &mainView()) << "still on screen";
            EXPECT_EQ(view->frame(), kind.slideOutEnd) << "already sliding out";
            EXPECT_EQ(view->presentationFrame(), (ui::Rect{0, 0, 320, 460}));
        };
        tap(kind.closeControl);
        screen.heard = nullptr;
        EXPECT_EQ(heard, std::vector<std::string>{kind.callback});
        // The two steps add up to 0.25 s and bracket the removal: still there just before, gone at
        // the quarter second.
        advance(0.2499);
        EXPECT_EQ(view->superview(), &mainView());
        advance(0.0001);
        EXPECT_EQ(view->superview(), nullptr);
        EXPECT_TRUE(panelsOnScreen().empty());
        EXPECT_EQ(view->frame(), kind.slideOutEnd);
        advance(1);
    }
}

// Sizes other than 480 tell a fixed end from one that follows the window. In the 600 window the
// keypad and picker end at 480 and the selector at 600; in the 400 window they end at 480 and 400.
TEST_F(PresentationTest, TheKeypadAndThePickerEndAt480AndTheSelectorAtTheWindowsBottomWhateverTheSizes)
{
    struct Case { ui::Rect window; ui::Rect mainView; ui::Rect keypadEnd; ui::Rect selectorEnd; };
    const Case cases[] = {
        {{0, 0, 320, 600}, {0, 20, 320, 580}, {0, 480, 320, 580}, {0, 600, 320, 600}},
        {{0, 0, 320, 400}, {0, 20, 320, 380}, {0, 480, 320, 380}, {0, 400, 320, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.height);
        window->setFrame(c.window);
        mainView().setFrame(c.mainView);
        // All three are up together, with the selector on top. It can be tapped, but it covers the
        // other two, so those are closed by calling their handlers.
        screen.VoutPressed(nullptr);
        screen.r2Pressed(nullptr);
        screen.showSolveKeypad();
        advance(0.25);
        ui::View* keypad = screen.keypadController->view();
        ui::View* picker = screen.resistorPickerController->view();
        ui::View* selector = screen.solveController->view();
        tap("solve0");
        dynamic_cast<ResistorPickerController&>(*screen.resistorPickerController).donePressed(nullptr);
        dynamic_cast<KeypadController&>(*screen.keypadController).CancelPressed(nullptr);
        EXPECT_EQ(keypad->frame(), c.keypadEnd);
        EXPECT_EQ(picker->frame(), c.keypadEnd);
        EXPECT_EQ(selector->frame(), c.selectorEnd) << "the window's size, not the panel's";
        advance(0.25);
        EXPECT_TRUE(panelsOnScreen().empty());
        advance(1);
    }
}

TEST_F(PresentationTest, ShowingTheKeypadAgainMakesANewOneWhileTheOldOneStillSlidesOut)
{
    screen.VinPressed(nullptr);
    advance(0.25);
    tap("done");
    // A weak pointer watches the first keypad without keeping it alive, so expired tells when its
    // last owner has let go.
    std::weak_ptr<ui::ViewController> first = screen.keypadController;
    ui::View* firstView = screen.keypadController->view();
    advance(0.1);
    screen.VoutPressed(nullptr);
    EXPECT_NE(screen.keypadController, first.lock());
    EXPECT_FALSE(first.expired()) << "its slide-out keeps it until its view has left";
    EXPECT_EQ(panelsOnScreen(), (std::vector<std::string>{"KeypadController", "KeypadController"}));
    EXPECT_EQ(mainView().subviews().back().get(), screen.keypadController->view()) << "the new one above";
    // With the 0.1 s before, this completes the first keypad's quarter second; the second is still
    // sliding in.
    advance(0.15);
    EXPECT_TRUE(first.expired());
    ASSERT_EQ(panelsOnScreen(), std::vector<std::string>{"KeypadController"});
    // Only the address is compared. The first view may be gone with its controller, so it must not
    // be dereferenced here.
    EXPECT_NE(mainView().subviews().back().get(), firstView);
    // The digit must reach the new keypad and be written to Vout, not to the Vin of the first one.
    tap("key7");
    tap("done");
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 7V");
}

// Unlike a keypad that was closed, this one has no slide-out to keep it alive: replacing it in the
// property destroys it at once, and its view goes too.
TEST_F(PresentationTest, APanelThatIsLetGoWhileUpLeavesTheScreenWithIt)
{
    // The user can still reach the main screen's fields while a keypad slides in.
    screen.VinPressed(nullptr);
    std::weak_ptr<ui::ViewController> first = screen.keypadController;
    advance(0.05);
    screen.VinPressed(nullptr);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(panelsOnScreen(), std::vector<std::string>{"KeypadController"});
    // Counted from the second showing: the new keypad makes a full slide of its own and doesn't
    // take over the 0.05 s of the first.
    advance(0.25);
    EXPECT_EQ(screen.keypadController->view()->presentationFrame(), (ui::Rect{0, 0, 320, 460}));
}
