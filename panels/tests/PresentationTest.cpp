/// \file The panels' slide in and out over the screen that shows them: frames, timing and the order of calls.
#include "panels/tests/PanelHost.h"

#include <gtest/gtest.h>

namespace {

using PresentationTest = PanelHostTest;

// What differs between the three panels, so that one test body can run over each of them.
struct Kind {
    const char* panel;
    std::function<void(PresentationTest&)> show;
    // A pointer to the fixture's member and not to a controller: the table is built before any
    // fixture exists, and each test applies it to itself with this->*.
    std::shared_ptr<ui::ViewController> PresentationTest::*property;
    const char* closeControl;
    const char* callback;
    ui::Rect slideOutEnd; // with the 320 x 480 window
};

// The keypad and the picker keep their height of 460 on the way out, while the selector takes the
// window's 480.
const Kind kinds[] = {
    {"KeypadController", [](PresentationTest& s) { s.showKeypad(); }, &PresentationTest::keypadController, "done",
     "keypadDone", {0, 480, 320, 460}},
    {"ResistorPickerController", [](PresentationTest& s) { s.showPicker(); }, &PresentationTest::resistorPickerController,
     "done", "pickerDone", {0, 480, 320, 460}},
    {"SolveController", [](PresentationTest& s) { s.showSelector(); }, &PresentationTest::solveController, "solve2",
     "solveControllerDone", {0, 480, 320, 480}},
};

} // namespace

// The main view starts at y 20, which tells its height, 460, from its bottom edge in the window,
// 480. The panels are not closed between the kinds, so each one slides up over those before it.
TEST_F(PresentationTest, EveryPanelSlidesUpFromJustBelowTheMainViewUntilItCoversIt)
{
    ASSERT_EQ(mainView().frame(), (ui::Rect{0, 20, 320, 460}));
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.panel);
        kind.show(*this);
        auto& panel = this->*kind.property;
        ASSERT_NE(panel, nullptr);
        ui::View* view = panel->view();
        EXPECT_EQ(mainView().subviews().back().get(), view) << "above the main view's content";
        // presentationFrame() is what the screen shows at this moment of the slide; frame()
        // already holds the end of it.
        EXPECT_EQ(view->presentationFrame(), (ui::Rect{0, 460, 320, 460})) << "the main view's y plays no part";
        EXPECT_EQ(view->frame(), (ui::Rect{0, 0, 320, 460}));
        advance(0.125);
        // Half of the quarter second is half of the way: 460 / 2.
        EXPECT_NEAR(view->presentationFrame().y, 230, 1e-9);
        advance(0.125);
        EXPECT_EQ(view->presentationFrame(), (ui::Rect{0, 0, 320, 460}));
    }
}

// The checks in the middle run inside the delegate call, while the tap is still being handled.
TEST_F(PresentationTest, TheDelegateHearsAtTheStartOfTheSlideOutAndTheViewGoesAQuarterSecondAfter)
{
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.panel);
        kind.show(*this);
        // Ends the slide-in, so that the slide-out starts from a panel at rest.
        advance(0.25);
        ui::View* view = (this->*kind.property)->view();
        heard.clear();
        // No time passes between the start of the slide-out and this call: frame() is at its end
        // while presentationFrame() has not moved.
        hearing = [&](const std::string&) {
            EXPECT_EQ(view->superview(), &mainView()) << "still on screen";
            EXPECT_EQ(view->frame(), kind.slideOutEnd) << "already sliding out";
            EXPECT_EQ(view->presentationFrame(), (ui::Rect{0, 0, 320, 460}));
        };
        tap(kind.closeControl);
        // The function refers to locals of this round and must not be called after it.
        hearing = nullptr;
        EXPECT_EQ(heard, std::vector<std::string>{kind.callback});
        // Just short of the quarter second; the next 0.0001 completes it.
        advance(0.2499);
        EXPECT_EQ(view->superview(), &mainView());
        advance(0.0001);
        // The view can still be asked after it has left the screen, because the fixture's property
        // keeps its controller.
        EXPECT_EQ(view->superview(), nullptr);
        EXPECT_TRUE(panelsOnScreen().empty());
        EXPECT_EQ(view->frame(), kind.slideOutEnd);
        advance(1);
    }
}

// One window is higher than 480 and one lower, so an end fixed at 480 and one taken from the
// window give different frames. In the window of 600 the keypad stops at 480, still inside it, and
// the selector at 600.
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
        showKeypad("Vout");
        showPicker();
        showSelector();
        advance(0.25);
        ui::View* keypad = keypadController->view();
        ui::View* picker = resistorPickerController->view();
        ui::View* selector = solveController->view();
        tap("solve0");
        // The picker and the keypad lie under the selector, where a tap would not find them, so
        // their actions are called directly.
        dynamic_cast<ResistorPickerController&>(*resistorPickerController).donePressed(nullptr);
        dynamic_cast<KeypadController&>(*keypadController).CancelPressed(nullptr);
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
    showKeypad("Vin");
    advance(0.25);
    tap("done");
    // Weak, so that the test does not itself keep the old keypad alive.
    std::weak_ptr<ui::ViewController> first = keypadController;
    ui::View* firstView = keypadController->view();
    advance(0.1);
    showKeypad("Vout");
    EXPECT_NE(keypadController, first.lock());
    EXPECT_FALSE(first.expired()) << "its slide-out keeps it until its view has left";
    EXPECT_EQ(panelsOnScreen(), (std::vector<std::string>{"KeypadController", "KeypadController"}));
    EXPECT_EQ(mainView().subviews().back().get(), keypadController->view()) << "the new one above";
    // With the 0.1 before it this makes the old keypad's quarter second, while the new one is
    // still 0.1 short of its place.
    advance(0.15);
    EXPECT_TRUE(first.expired());
    ASSERT_EQ(panelsOnScreen(), std::vector<std::string>{"KeypadController"});
    // The old view is gone by now; its pointer serves for comparison and must not be followed.
    EXPECT_NE(mainView().subviews().back().get(), firstView);
    // The key and Done have to reach the new keypad, which the text with "Vout" proves.
    tap("key7");
    tap("done");
    EXPECT_EQ(voltage.text(), "Vout: 7V");
}

// Here the first keypad was never closed, so no slide-out holds it. Showing the second replaces
// the property, its last owner, and the view goes at once.
TEST_F(PresentationTest, APanelThatIsLetGoWhileUpLeavesTheScreenWithIt)
{
    // The user can still reach the fields under a keypad while it slides in.
    showKeypad("Vin");
    std::weak_ptr<ui::ViewController> first = keypadController;
    advance(0.05);
    showKeypad("Vin");
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(panelsOnScreen(), std::vector<std::string>{"KeypadController"});
    advance(0.25);
    EXPECT_EQ(keypadController->view()->presentationFrame(), (ui::Rect{0, 0, 320, 460}));
}
