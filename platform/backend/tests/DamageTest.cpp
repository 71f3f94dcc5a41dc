/// \file Damage tracking: whole pixels, merged rectangles, what views of a window report, GL presents.
#include "backend/Damage.h"
#include "foundation/Clock.h"
#include "gl/FramebufferOES.h"
#include "gl/tests/GLTestFrame.h"
#include "foundation/RunLoop.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using backend::Damage;
using backend::PixelRect;

// Damage gathers areas in points, added directly or reported by the views of the window it
// observes, and take hands them over as merged rectangles of whole pixels and starts afresh. The
// tests therefore work in rounds: change something, take, compare, with an extra take where
// earlier damage must be out of the way first. The sliding tests move a manual clock by hand, and
// the layer tests draw through a real GL context and are skipped where none can be made.
TEST(Damage, RoundsOutToWholePixelsAndClipsToTheWindow)
{
    // The near edges round down and the far edges up, each after scaling. At 1.5, x from 10.5 to
    // 11.5 becomes 15.75 to 17.25, so pixels 15 to 18 are taken, 3 wide although the area scales
    // to only 1.5.
    struct Case {
        ui::Rect area;
        double scale;
        std::vector<PixelRect> expected;
    } cases[] = {
        {{10, 20, 30, 40}, 1.5, {{15, 30, 45, 60}}},
        {{10.5, 0, 1, 1}, 1.5, {{15, 0, 3, 2}}},
        {{300, 470, 50, 50}, 1.5, {{450, 705, 30, 15}}}, // clipped to the 480 x 720 pixels at 1.5
        {{10, 20, 30, 40}, 2, {{20, 40, 60, 80}}},
        {{10.25, 20.75, 1, 1}, 2, {{20, 41, 3, 3}}},
        {{10.25, 20.75, 1, 1}, 3, {{30, 62, 4, 4}}},
        {{-5, 470, 20, 40}, 1, {{0, 470, 15, 10}}},
        {{0, 480, 320, 460}, 2, {}},            // wholly below the window
        {{0, 0, 0, 10}, 2, {}},                 // empty
        {{NAN, 0, 10, 10}, 2, {}},              // not a number: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.area.x << "," << c.area.y << " at " << c.scale);
        Damage damage({320, 480}, c.scale);
        damage.add(c.area);
        EXPECT_EQ(damage.take().rects, c.expected);
        EXPECT_TRUE(damage.empty());
    }
}

TEST(Damage, MergesRectanglesThatMeetAndKeepsApartThoseThatDoNot)
{
    Damage damage({320, 480}, 1);
    // Rectangles that merge become the box around both: 0 to 10 and 10 to 20 share just an edge
    // and still give 0 to 20.
    damage.add({0, 0, 10, 10});
    damage.add({100, 100, 10, 10});
    damage.add({10, 0, 10, 10}); // touches the first
    damage.add({105, 105, 20, 20}); // overlaps the second
    auto taken = damage.take().rects;
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], (PixelRect{0, 0, 20, 10}));
    EXPECT_EQ(taken[1], (PixelRect{100, 100, 25, 25}));

    // A chain: the third joins the first two into one.
    damage.add({0, 0, 10, 10});
    damage.add({20, 0, 10, 10});
    // It spans x from 5 to 25 and so meets both of the others. The result is 10 high throughout,
    // although nothing was added between x = 10 and 20 below y = 5: a merged box may cover more
    // than was damaged.
    damage.add({5, 0, 20, 5});
    EXPECT_EQ(damage.take().rects, (std::vector<PixelRect>{{0, 0, 30, 10}}));
}

TEST(Damage, ManyScatteredRectanglesAreGatheredIntoAFewThatCoverThemAll)
{
    Damage damage({320, 480}, 1);
    std::vector<PixelRect> added;
    for (int i = 0; i < 20; ++i) {
        // Steps of 15 and 20 points leave gaps between squares of 5, so none of them touch and
        // merging on contact alone would keep all 20.
        damage.add({i * 15.0, i * 20.0, 5, 5});
        added.push_back({i * 15, i * 20, 5, 5});
    }
    auto taken = damage.take().rects;
    EXPECT_LE(taken.size(), 12u);
    for (const auto& a : added) {
        SCOPED_TRACE(::testing::Message() << a.x << "," << a.y);
        // Each square must lie whole within one of the taken rectangles; being covered by several
        // in pieces would not count.
        EXPECT_TRUE(std::any_of(taken.begin(), taken.end(), [&](const PixelRect& t) {
            return t.x <= a.x && t.y <= a.y && a.x + a.width <= t.x + t.width && a.y + a.height <= t.y + t.height;
        }));
    }
}

TEST(Damage, HearsTheViewsOfItsWindowAtTheirPlaceInIt)
{
    ui::Window window(ui::Rect{0, 0, 320, 480});
    auto main = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});
    auto label = std::make_shared<ui::Label>(ui::Rect{10, 30, 100, 20});
    main->addSubview(label);
    window.addSubview(main);
    ui::Window other(ui::Rect{0, 0, 320, 480});
    auto stranger = std::make_shared<ui::Label>(ui::Rect{0, 0, 5, 5});
    other.addSubview(stranger);

    Damage damage({320, 480}, 2);
    damage.observe(window);
    label->setText("Vin: 10V");
    stranger->setText("elsewhere");
    // The label stands at y = 30 in a view at y = 20, so at 50 in the window, and at two pixels a
    // point its 100 by 20 points become 200 by 40 pixels from (20, 100). The other window's label
    // adds nothing.
    EXPECT_EQ(damage.take().rects, (std::vector<PixelRect>{{20, 100, 200, 40}}));

    // A move damages where the view was and where it goes.
    label->setFrame({10, 300, 100, 20});
    EXPECT_EQ(damage.take().rects, (std::vector<PixelRect>{{20, 100, 200, 40}, {20, 640, 200, 40}}));

    // Hiding damages; changes inside a hidden view do not.
    main->setHidden(true);
    // The take also clears the damage of the hiding, so that the check after the next change sees
    // that change alone.
    EXPECT_EQ(damage.take().rects.size(), 1u);
    label->setText("unseen");
    EXPECT_TRUE(damage.empty());
}

TEST(Damage, ATextOrAFieldTheDamageCutsIsTakenWholeAndSoIsWhatThatGrowthCuts)
{
    ui::Window window(ui::Rect{0, 0, 320, 480});
    auto main = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});
    auto label = std::make_shared<ui::Label>(ui::Rect{10, 30, 100, 20});
    auto field = std::make_shared<ui::Control>(ui::Rect{100, 45, 50, 30}); // cut by the label's growth
    auto plain = std::make_shared<ui::View>(ui::Rect{0, 100, 320, 100});
    // In the window it covers y from 20 to 60 over the full width and would meet the first damage
    // below. Were hidden texts counted, the expected rectangle would start at (0, 20) and not at
    // (10, 50).
    auto hidden = std::make_shared<ui::Label>(ui::Rect{0, 0, 320, 40});
    hidden->setHidden(true);
    main->addSubview(label);
    main->addSubview(field);
    main->addSubview(plain);
    main->addSubview(hidden);
    window.addSubview(main);
    Damage damage({320, 480}, 1);
    damage.observe(window);

    // The label covers (10, 50) to (110, 70) in the window. Grown to that, the damage cuts the
    // field at (100, 65) to (150, 95), and the box around both is 140 by 45.
    damage.add({50, 55, 5, 5}); // inside the label, far from the field
    EXPECT_EQ(damage.take().rects, (std::vector<PixelRect>{{10, 50, 140, 45}}));
    // Growth runs on until nothing more is cut: with the field the damage reaches from (100, 65)
    // to (160, 110), which meets the label's end at x = 110, and with the label it starts at (10,
    // 50).
    damage.add({140, 90, 20, 20}); // the field's corner: the field, then the label it cuts
    EXPECT_EQ(damage.take().rects, (std::vector<PixelRect>{{10, 50, 150, 60}}));
    damage.add({5, 150, 10, 10}); // a plain view is drawn in part
    EXPECT_EQ(damage.take().rects, (std::vector<PixelRect>{{5, 150, 10, 10}}));
}

TEST(Damage, AMovedViewDamagesTheSubviewsThatReachOutsideIt)
{
    ui::Window window(ui::Rect{0, 0, 320, 480});
    auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    // It reaches 40 points beyond the panel's corner, so the area drawn is 140 by 140. Both the
    // old and the new place must have that size, or a rim of the subview would stay behind or be
    // missing.
    panel->addSubview(std::make_shared<ui::View>(ui::Rect{90, 90, 50, 50}));
    window.addSubview(panel);
    Damage damage({320, 480}, 1);
    damage.observe(window);
    panel->setFrame({0, 200, 100, 100});
    EXPECT_EQ(damage.take().rects, (std::vector<PixelRect>{{0, 0, 140, 140}, {0, 200, 140, 140}}));
}

// A window on a manual clock, where views slide as panels do.
class DamageOfSlides : public ::testing::Test {
protected:
    // The clock is a member and so is already built when the constructor's body installs it.
    DamageOfSlides() { foundation::setClock(&clock); }
    ~DamageOfSlides() override
    {
        // The body of the destructor runs before the members go, so the timers and the global
        // clock pointer are cleared while the clock and the window still exist.
        foundation::RunLoop::main().removeAllTimers();
        foundation::setClock(nullptr);
    }

    // A frame set between begin and commit is reached over the duration, here a quarter of a
    // second, and presentationFrame tells where the view stands meanwhile.
    static void slide(ui::View& view, ui::Rect to)
    {
        ui::View::beginAnimations();
        ui::View::setAnimationDuration(0.25);
        view.setFrame(to);
        ui::View::commitAnimations();
    }

    foundation::ManualClock clock;
    ui::Window window{ui::Rect{0, 0, 320, 480}};
};

TEST_F(DamageOfSlides, ASlidingPanelDamagesWhereItWasDrawnAndWhereItIsNowAtEveryStep)
{
    auto main = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});
    auto panel = std::make_shared<ui::View>(ui::Rect{0, 460, 320, 100});
    main->addSubview(panel);
    window.addSubview(main);
    Damage damage({320, 480}, 1);
    damage.observe(window);

    slide(*panel, {0, 0, 320, 100});
    damage.take();
    // Each refresh: the strip from where the panel was drawn to where it is drawn now, merged.
    double lastTop = 480;
    // Twenty steps make a third of a second, more than the slide needs, so a panel that never
    // arrives ends the loop and fails the check after it.
    for (int step = 0; step < 20 && lastTop > 20; ++step) {
        foundation::RunLoop::main().advance(clock, 1.0 / 60);
        double top = 20 + panel->presentationFrame().y;
        auto taken = damage.take().rects;
        ASSERT_EQ(taken.size(), 1u) << "step " << step;
        EXPECT_LE(taken[0].y, static_cast<int>(top));
        // The panel moves up, so its last place reaches lowest. At the first step that would be
        // 580, hence the limit at the window's 480.
        EXPECT_GE(taken[0].y + taken[0].height, std::min(480, static_cast<int>(lastTop) + 100));
        lastTop = top;
    }
    EXPECT_EQ(lastTop, 20) << "the panel arrived";
}

TEST_F(DamageOfSlides, APanelThatStartsToSlideDamagesThePlaceItLeftAtTheFirstStep)
{
    auto main = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});
    auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 460});
    main->addSubview(panel);
    window.addSubview(main);
    Damage damage({320, 480}, 2);
    damage.observe(window);
    damage.take();

    slide(*panel, {0, 460, 320, 460});
    damage.take(); // drawn where it starts
    foundation::RunLoop::main().advance(clock, 1.0 / 60);
    // Had the panel not moved, damage from its first place would prove nothing about the start of
    // a slide.
    ASSERT_GT(panel->presentationFrame().y, 0) << "it has moved";
    auto taken = damage.take().rects;
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].y, 40) << "from the panel's first place, the top of the main view";
}

TEST_F(DamageOfSlides, AMovingViewIsDamagedWhereItStandsWhenTheDamageIsTaken)
{
    auto panel = std::make_shared<ui::View>(ui::Rect{0, 480, 320, 100});
    window.addSubview(panel);
    Damage damage({320, 480}, 1);
    damage.observe(window);
    slide(*panel, {0, 0, 320, 100});
    damage.take();
    // Between two display refreshes, as when input wakes the window.
    clock.setNow(clock.now() + 0.125);
    auto taken = damage.take().rects;
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].y, static_cast<int>(panel->presentationFrame().y));
}

// A view showing a GL layer, as the drawing view does, presenting through a real context.
struct LayerView : ui::View, gl::LayerHost {
    // Has to be set before the view is asked for its layer or told to present, since both use it
    // unchecked.
    std::unique_ptr<GLTestFrame> frame;
    using ui::View::View;
    const CAEAGLLayer& layer() const override { return *frame->layer(); }
    void present()
    {
        // Follows the frame's present, so that the view reports itself once the layer has its new
        // picture.
        frame->present();
        setNeedsDisplay();
    }
};

TEST(Damage, AGLPresentDamagesOnlyThePixelsThatChanged)
{
    ui::Window window(ui::Rect{0, 0, 320, 480});
    auto main = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});
    auto view = std::make_shared<LayerView>(ui::Rect{4, 0, 100, 50});
    std::string whyNot;
    view->frame = GLTestFrame::make(100, 50, 2, whyNot);
    if (!view->frame)
        GTEST_SKIP() << whyNot;
    main->addSubview(view);
    window.addSubview(main);
    Damage damage({320, 480}, 2);
    damage.observe(window);

    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    view->present();
    EXPECT_EQ(damage.take().rects, (std::vector<PixelRect>{{8, 40, 200, 100}})) << "the first frame: all of it";
    view->present();
    EXPECT_TRUE(damage.empty()) << "the same frame again: nothing";

    // A square of 10 × 6 pixels, 20 from the left and 30 from the bottom (GL counts rows upwards).
    glEnable(GL_SCISSOR_TEST);
    // The scissor limits the clear to this square and leaves the rest of the picture as it was, so
    // it is the only difference from the frame before.
    glScissor(20, 30, 10, 6);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    view->present();
    // The layer is 100 pixels high and the square's top is 36 above its bottom, so 64 down; with
    // the view's own 40 that makes y = 104.
    EXPECT_EQ(damage.take().layerRects, (std::vector<PixelRect>{{8 + 20, 40 + 100 - 36, 10, 6}}));

    // The 10 points are 20 pixels: the old place, y from 40 to 140, and the new one, from 60 to
    // 160, overlap and merge into one.
    view->setFrame({4, 10, 100, 50});
    EXPECT_EQ(damage.take().rects.size(), 1u) << "a move without a present damages the whole view, twice";
}

TEST(Damage, ALayersChangesAloneComeApartSoWhatLiesBeneathCanBeKept)
{
    // A label beneath the layer, the layer, then a label over it.
    ui::Window window(ui::Rect{0, 0, 320, 480});
    auto beneath = std::make_shared<ui::Label>(ui::Rect{0, 0, 100, 20});
    auto view = std::make_shared<LayerView>(ui::Rect{0, 0, 100, 50});
    auto over = std::make_shared<ui::Label>(ui::Rect{60, 0, 40, 10});
    std::string whyNot;
    view->frame = GLTestFrame::make(100, 50, 1, whyNot);
    if (!view->frame)
        GTEST_SKIP() << whyNot;
    window.addSubview(beneath);
    window.addSubview(view);
    window.addSubview(over);
    Damage damage({320, 480}, 1);
    damage.observe(window);
    // A square of `side` pixels `x` from the left and `y` from the top, in the layer's next frame.
    auto square = [](int x, int y, int side, float red) {
        glEnable(GL_SCISSOR_TEST);
        // Turns a distance from the top into GL's from the bottom: y = 30 with side 5 gives 15, so
        // rows 15 to 20 from below, which are 30 to 35 from above.
        glScissor(x, 50 - y - side, side, side);
        glClearColor(red, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Left on, the scissor would confine later clears of the whole frame too.
        glDisable(GL_SCISSOR_TEST);
    };

    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    view->present();
    Damage::Taken first = damage.take();
    EXPECT_TRUE(first.beneathChanged) << "a layer never drawn has nothing kept beneath it";
    EXPECT_TRUE(first.layerRects.empty());
    EXPECT_EQ(first.layerBox, (PixelRect{0, 0, 100, 50}));
    EXPECT_EQ(first.layerView, view.get());

    square(10, 30, 5, 1);
    view->present();
    Damage::Taken alone = damage.take();
    EXPECT_FALSE(alone.beneathChanged);
    EXPECT_TRUE(alone.rects.empty());
    EXPECT_EQ(alone.layerRects, (std::vector<PixelRect>{{10, 30, 5, 5}})) << "uncut, however it meets the label beneath";

    square(10, 5, 5, 0.5f);
    // One change beneath is enough to send the layer's square the common way. It lies inside the
    // label's 100 by 20 pixels, so the label's rectangle covers it and stands alone.
    beneath->setText("changed");
    view->present();
    Damage::Taken withBeneath = damage.take();
    EXPECT_TRUE(withBeneath.beneathChanged);
    EXPECT_TRUE(withBeneath.layerRects.empty()) << "drawn as any damage when the kept backdrop is out of date";
    EXPECT_EQ(withBeneath.rects, (std::vector<PixelRect>{{0, 0, 100, 20}}));

    // Two squares in one frame take different ways. The first lies under the upper label, which is
    // then taken whole and cuts the lower one, giving 100 by 20; the second meets no text above
    // the layer and stays a layer rectangle.
    square(62, 2, 4, 1);
    square(10, 40, 4, 1);
    view->present();
    Damage::Taken underOver = damage.take();
    EXPECT_FALSE(underOver.beneathChanged);
    EXPECT_EQ(underOver.rects, (std::vector<PixelRect>{{0, 0, 100, 20}}))
        << "a text over the layer is drawn whole, with the one beneath it cuts";
    EXPECT_EQ(underOver.layerRects, (std::vector<PixelRect>{{10, 40, 4, 4}}));

    view->setFrame({0, 10, 100, 50});
    square(0, 0, 50, 0.25f);
    view->present();
    EXPECT_TRUE(damage.take().beneathChanged) << "a layer moved stands over other pixels";
}

TEST(Damage, EachWindowReportsToItsOwnObserverAndEndingOneLeavesTheOtherListening)
{
    ui::Window first(ui::Rect{0, 0, 320, 480});
    ui::Window second(ui::Rect{0, 0, 320, 480});
    auto inFirst = std::make_shared<ui::Label>(ui::Rect{0, 0, 10, 10});
    auto inSecond = std::make_shared<ui::Label>(ui::Rect{100, 0, 10, 10});
    first.addSubview(inFirst);
    second.addSubview(inSecond);
    // Outlives the inner observer on purpose, so that the checks after the block show it still
    // listening.
    Damage ofSecond({320, 480}, 1);
    ofSecond.observe(second);
    {
        Damage ofFirst({320, 480}, 1);
        ofFirst.observe(first);
        inFirst->setText("one");
        inSecond->setText("two");
        EXPECT_EQ(ofFirst.take().rects, (std::vector<PixelRect>{{0, 0, 10, 10}}));
        EXPECT_EQ(ofSecond.take().rects, (std::vector<PixelRect>{{100, 0, 10, 10}}));
    }
    EXPECT_EQ(first.displayObserver(), nullptr) << "an ended observer leaves its window";
    inSecond->setText("still heard");
    EXPECT_EQ(ofSecond.take().rects, (std::vector<PixelRect>{{100, 0, 10, 10}}));

    // An observer that took the window over since is not ended by the one it replaced.
    struct Other : ui::DisplayObserver {
        void viewNeedsDisplay(const ui::View&) override {}
    } other;
    {
        Damage replaced({320, 480}, 1);
        replaced.observe(first);
        // The window now reports to another observer, so the end of the replaced one at the close
        // of this block must leave the window's pointer alone. Clearing it blindly would cut off
        // the newcomer.
        first.setDisplayObserver(&other);
    }
    EXPECT_EQ(first.displayObserver(), &other);
}
