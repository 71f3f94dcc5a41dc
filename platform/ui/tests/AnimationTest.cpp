/// \file Frame animations on the manual clock: the curve, the did-stop call, cut-short animations.
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;
using foundation::RunLoop;

namespace {

// Runs frame animations on a hand-driven clock, so that their course and their stop can be checked
// at exact times. The fixture installs the clock, which starts at 500.0; slide() commits an
// animation of 0.25 s, and advance() moves the clock and the main run loop together. The did-stop
// operation appends to `stops`, from which the tests read when an animation stopped and whether it
// finished.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { foundation::setClock(&clock); }
    void TearDown() override
    {
        // The did-stop operation captures the fixture, so a timer left on the main run loop by a
        // test that ended early must not fire once the fixture is gone.
        RunLoop::main().removeAllTimers();
        foundation::setClock(nullptr);
    }
    void advance(double seconds) { RunLoop::main().advance(clock, seconds); }

    // Animates `view` to `to` over 0.25 s, reporting the did-stop call into `stops`.
    void slide(View& view, const Rect& to, std::shared_ptr<void> delegate = std::make_shared<int>(0))
    {
        View::beginAnimations();
        View::setAnimationDuration(0.25);
        // The default delegate is a dummy whose value is not read; without one the did-stop
        // operation would not be called at all.
        View::setAnimationDelegate(std::move(delegate));
        View::setAnimationDidStopSelector([this](const std::string& id, bool finished, void* context) {
            stops.push_back({id.empty() && context == nullptr, finished, clock.now()});
        });
        view.setFrame(to);
        View::commitAnimations();
    }

    struct Stop {
        bool noIdentifierNorContext;
        bool finished;
        double at;
        bool operator==(const Stop&) const = default;
    };
    std::vector<Stop> stops;
    foundation::ManualClock clock{500.0};
};

} // namespace

TEST_F(AnimationTest, TheFrameIsTheTargetAtOnceWhileTheDrawnFrameEasesInAndOut)
{
    View view(Rect{0, 460, 320, 460});
    slide(view, {0, 0, 320, 460});
    EXPECT_EQ(view.frame(), (Rect{0, 0, 320, 460}));
    EXPECT_EQ(view.presentationFrame(), (Rect{0, 460, 320, 460})) << "exactly where it was";
    // The ease-in-out curve, the cubic Bezier (0.42, 0) (0.58, 1), reaches 0.129162 at a quarter
    // of the time and 0.870838 at three quarters (solved by Cardano's formula); half at half.
    struct Case { double elapsed; double progress; };
    // At 0.0625 s, a quarter of the duration, the progress 0.1291619 puts y at 460 * 0.8708381,
    // about 400.59.
    const Case cases[] = {{0, 0}, {0.0625, 0.1291619}, {0.125, 0.5}, {0.1875, 0.8708381}, {0.25, 1}};
    double elapsed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // The table holds times since the start, whereas advance() takes a step: the third case
        // moves on by 0.125 - 0.0625 s.
        advance(c.elapsed - elapsed);
        elapsed = c.elapsed;
        Rect drawn = view.presentationFrame();
        EXPECT_NEAR(drawn.y, 460 * (1 - c.progress), 1e-4);
        EXPECT_EQ(drawn.x, 0);
        EXPECT_EQ(drawn.height, 460);
    }
    EXPECT_EQ(stops, (std::vector<Stop>{{true, true, 500.25}}));
    EXPECT_EQ(view.presentationFrame(), view.frame());
    EXPECT_EQ(RunLoop::main().timerCount(), 0u) << "nothing runs once the animation has stopped";
}

TEST_F(AnimationTest, TheDidStopCallComesAtTheEndAndNotBefore)
{
    View view(Rect{0, 0, 320, 460});
    slide(view, {0, 480, 320, 460});
    // A tenth of a millisecond short of the end, to catch a call that comes early.
    advance(0.2499);
    EXPECT_TRUE(stops.empty());
    advance(0.0001);
    EXPECT_EQ(stops.size(), 1u);
    advance(1);
    EXPECT_EQ(stops.size(), 1u) << "an animation stops once";
}

TEST_F(AnimationTest, ANewerAnimationOfTheSameViewCutsTheOlderShortAndStartsWhereItWasDrawn)
{
    View view(Rect{0, 460, 320, 460});
    slide(view, {0, 0, 320, 460});
    advance(0.125);
    slide(view, {0, 480, 320, 460});
    // The older animation is reported while the newer one is being set up, before the clock moves
    // again.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0], (Stop{true, false, 500.125}));
    EXPECT_NEAR(view.presentationFrame().y, 230, 1e-9) << "no jump back to the older target";
    advance(0.125);
    // The newer animation covers the 250 points from 230 to 480, so half its time brings it to
    // 355.
    EXPECT_NEAR(view.presentationFrame().y, 230 + 250 * 0.5, 1e-9);
    advance(0.125);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[1], (Stop{true, true, 500.375}));
}

TEST_F(AnimationTest, APlainFrameChangeEndsTheAnimationUnfinished)
{
    View view(Rect{0, 460, 320, 460});
    slide(view, {0, 0, 320, 460});
    advance(0.1);
    view.setFrame({0, 100, 320, 460});
    EXPECT_EQ(view.presentationFrame(), (Rect{0, 100, 320, 460}));
    // No time has passed since setFrame, so the did-stop call was made from within it.
    EXPECT_EQ(stops, (std::vector<Stop>{{true, false, 500.1}}));
    advance(1);
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(AnimationTest, TheDelegateLivesUntilItsDidStopCallEvenWhenItsOwnerLetItGo)
{
    auto delegate = std::make_shared<std::string>("panel");
    std::weak_ptr<std::string> watch = delegate;
    View view(Rect{0, 0, 320, 460});
    // Moving the pointer in gives up the test's only strong reference; `watch` then shows how long
    // the animation holds its own.
    slide(view, {0, 480, 320, 460}, std::move(delegate));
    advance(0.1);
    EXPECT_FALSE(watch.expired());
    advance(0.15);
    EXPECT_TRUE(watch.expired());
}

TEST_F(AnimationTest, WithoutADelegateThereIsNoDidStopCall)
{
    View view(Rect{0, 460, 320, 460});
    slide(view, {0, 0, 320, 460}, nullptr);
    advance(0.25);
    EXPECT_TRUE(stops.empty());
}

TEST_F(AnimationTest, TheDisplayIsToldWhileTheViewMovesAndNoLonger)
{
    // Declared before the window, which keeps the observer without owning it and is destroyed
    // first.
    struct Display : DisplayObserver {
        foundation::ManualClock* clock;
        std::vector<double> told;
        void viewNeedsDisplay(const View&) override { told.push_back(clock->now()); }
    } display;
    display.clock = &clock;
    std::vector<double>& told = display.told;
    Window window(Rect{0, 0, 320, 480});
    window.setDisplayObserver(&display);
    auto view = std::make_shared<View>(Rect{0, 460, 320, 460});
    window.addSubview(view);
    slide(*view, {0, 0, 320, 460});
    // Drops what adding the view and starting the animation reported, leaving just the refreshes
    // to count: 0.25 s at 60 a second makes 15.
    told.clear();
    advance(0.25);
    // About one refresh every 1/60 s, and once more on arrival.
    EXPECT_GE(told.size(), 15u);
    EXPECT_LE(told.size(), 17u);
    told.clear();
    advance(1);
    EXPECT_TRUE(told.empty());
}

TEST_F(AnimationTest, AViewThatGoesWhileMovingIsLeftAloneAndItsAnimationStillStopsOnTime)
{
    auto view = std::make_shared<View>(Rect{0, 0, 320, 460});
    slide(*view, {0, 480, 320, 460});
    advance(0.1);
    // This was the sole owner, so the view is destroyed here in mid-animation.
    view.reset();
    EXPECT_TRUE(stops.empty()) << "no call from inside a destructor";
    advance(0.15);
    // The full duration has passed, yet the stop counts as unfinished because the view was gone
    // before the end.
    EXPECT_EQ(stops, (std::vector<Stop>{{true, false, 500.25}}));
}

TEST_F(AnimationTest, ChangesOutsideBeginAndCommitAreNotAnimated)
{
    View view(Rect{0, 460, 320, 460});
    View::setAnimationDuration(5); // no animation is being collected: ignored
    view.setFrame({0, 0, 320, 460});
    EXPECT_EQ(view.presentationFrame(), (Rect{0, 0, 320, 460}));
    EXPECT_EQ(RunLoop::main().timerCount(), 0u);
}
