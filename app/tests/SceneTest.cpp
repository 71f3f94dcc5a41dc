/// \file The main screen's scene on its GL view, on real Mesa: camera, frame step, spin, frame rates, the drawn bands, tear-down.
#include "app/GLView.h"
#include "calc/MainViewController.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "scene/ResistorModel.h"
#include "scene/tests/ColourNames.h"
#include "ui/Label.h"
#include "ui/LayoutLoader.h"
#include "ui/Window.h"
#include "ui/tests/UnavailableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using foundation::RunLoop;
using RGBA = std::array<std::uint8_t, 4>;

// The camera, as the scene is meant to have it: eye at the origin looking down -Z, a half-width
// of tan 7.3333° at the near plane 1, whatever the view's shape.
constexpr double halfWidth = 0.1286943256855011;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::registerLayoutClass("GLView", GLView::initWithCoder);
        foundation::setClock(&clock_);
        RunLoop::main().removeAllTimers();
        foundation::setLogSink([this](const std::string& line) { log_.push_back(line); });
        screen_ = std::make_unique<MainViewController>();
        screen_->view();
        if (!screen_->glView)
            GTEST_SKIP() << "no GL view: " << (log_.empty() ? "" : log_[0]);
    }
    void TearDown() override
    {
        screen_.reset();
        foundation::setLogSink({});
        RunLoop::main().removeAllTimers();
        foundation::setClock(nullptr);
    }

    GLView& glView() const { return dynamic_cast<GLView&>(*screen_->glView); }
    const CAEAGLLayer& layer() const { return glView().layer(); }
    MainScene& mainScene() const { return screen_->scene(); }
    void layOut() { screen_->view()->layoutIfNeeded(); }

    // Gives the labels the figures and closes the keypad, as the user would.
    void solve(const char* vin, const char* r1, const char* r2)
    {
        screen_->vInLabel->setText(vin);
        screen_->vOutLabel->setText("Vout: ?");
        screen_->r1_value->setText(r1);
        screen_->r2_value->setText(r2);
        screen_->keypadDone();
    }

    RGBA pixel(int column, int row) const
    {
        const auto* p = &layer().image().at((std::size_t(row) * std::size_t(layer().imageWidth()) + std::size_t(column)) * 4);
        return {p[2], p[1], p[0], p[3]};
    }

    // Where the eye-space point (x, y, z) lands in the presented image: column and row of pixels.
    std::array<int, 2> project(double x, double y, double z) const
    {
        const double width = layer().imageWidth(), height = layer().imageHeight();
        const double halfHeight = halfWidth * height / width;
        return {int((x / -z / halfWidth + 1) / 2 * width), int((1 - y / -z / halfHeight) / 2 * height)};
    }

    foundation::ManualClock clock_;
    std::vector<std::string> log_;
    std::unique_ptr<MainViewController> screen_;
};

// The middle of each band's span and its radius there, from the mesh's profile.
struct Span {
    const char* what;
    double y, radius;
};
const Span spans[] = {
    {"band 1", (75.5476 + 95.7401) / 2, (45.3905 + 39.4449) / 2},
    {"band 2", (33.9434 + 54.3367) / 2, (39.3461 + 44.3711) / 2},
    {"band 3", 0, 36.8169},
    {"band 4", (-59.3367 - 38.9434) / 2, (44.3711 + 39.3461) / 2},
    {"band 5", (-95.7401 - 75.5476) / 2, (39.4449 + 45.3905) / 2},
    {"body between bands 2 and 3", 21.5, 38},
    {"body between bands 3 and 4", -26, 38},
};

} // namespace

TEST_F(SceneTest, TheFrustumOfAViewThreeHundredAndTwentyByTwoHundredAndForty)
{
    const ui::Rect laidOut = glView().frame();
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ui::Screen::mainScreen().setScale(scale);
        glView().setFrame({0, 0, 320, 240});
        log_.clear();
        layOut();
        ui::Screen::mainScreen().setScale(2);
        EXPECT_EQ(log_, std::vector<std::string>{"Size: 0.128694, boundsWidth: 320.000000, boundsHeight: 240.000000"});

        // glFrustum(l, r, b, t, n, f) puts 2n / (r - l), 2n / (t - b), -(f + n) / (f - n), -1 and
        // -2fn / (f - n) on the diagonal and beside it; with l = -r and b = -t nothing else.
        GLfloat m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        const double top = 0.0965207, near = 1, far = 6000;
        EXPECT_FLOAT_EQ(m[0], float(1 / halfWidth));
        EXPECT_NEAR(m[5], 1 / top, 1e-4);
        EXPECT_FLOAT_EQ(m[10], float(-(far + near) / (far - near)));
        EXPECT_EQ(m[11], -1);
        EXPECT_FLOAT_EQ(m[14], float(-2 * far * near / (far - near)));
        for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15})
            EXPECT_EQ(m[i], 0) << "element " << i;

        // The viewport covers the layer's pixels.
        GLfloat viewport[4];
        glGetFloatv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], 320 * scale);
        EXPECT_EQ(viewport[3], 240 * scale);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
        glView().setFrame(laidOut);
    }
}

TEST_F(SceneTest, TheFirstFrameOnlyRecordsTheTimeAndTheSpinThenFollowsTheClock)
{
    screen_->Set_Spin_Resistors(1);
    mainScene().setSpinAngle(12);
    layOut(); // draws the first frame
    EXPECT_EQ(mainScene().lastFrameTime(), clock_.now());
    EXPECT_EQ(mainScene().spinAngle(), 12);
    EXPECT_EQ(screen_->r1Model()->rotation(), (ResistorModel::Vector{0, 12, 24}));

    mainScene().setSpinAngle(0);
    RunLoop::main().advance(clock_, 1.0);
    EXPECT_NEAR(mainScene().lastFrameTime(), clock_.now(), 1e-9);
    EXPECT_NEAR(mainScene().spinAngle(), 50, 1e-3);
    const auto r1 = screen_->r1Model()->rotation(), r2 = screen_->r2Model()->rotation();
    EXPECT_NEAR(r1[0], 0, 1e-6);
    EXPECT_NEAR(r1[1], 50, 1e-3);
    EXPECT_NEAR(r1[2], 100, 2e-3);
    EXPECT_NEAR(r2[0], 50, 1e-3);
    EXPECT_NEAR(r2[1], 25, 1e-3);
    EXPECT_NEAR(r2[2], 50.0 / 3, 1e-3);

    // Switched off: the next frame still turns, sets the angle to 0, and the one after stands upright.
    screen_->Set_Spin_Resistors(0);
    RunLoop::main().advance(clock_, 0.5);
    EXPECT_EQ(mainScene().spinAngle(), 0);
    EXPECT_EQ(screen_->r1Model()->rotation(), (ResistorModel::Vector{0, 0, 0}));
    EXPECT_EQ(screen_->r2Model()->rotation(), (ResistorModel::Vector{0, 0, 0}));
}

TEST_F(SceneTest, FramesComeThirtyTimesASecondUntilVoutIsSolvedAndAgainInTheSpin)
{
    layOut();
    const auto interval = [this] { return glView().animationTimer() ? glView().animationTimer()->timeInterval() : 0; };
    struct Step {
        const char* what;
        std::function<void()> act;
        double interval;
        int spin;
    };
    const Step steps[] = {
        {"at start", [] {}, 1.0 / 30, 0},
        {"Vout from 10 V", [&] { solve("Vin: 10V", "4.7K 5%", "4.7K 5%"); }, 0.5, 0},
        {"Vout from 2354 V", [&] { solve("Vin: 2354V", "4.7K 5%", "4.7K 5%"); }, 1.0 / 30, 1},
        {"Vin from Vout: the mode stays", [&] {
             screen_->solvingFor = SolveForVin;
             screen_->vOutLabel->setText("Vout: 2V");
             screen_->solve();
         }, 1.0 / 30, 1},
        {"Vout from 2354.1 V", [&] {
             screen_->solvingFor = SolveForVout;
             solve("Vin: 2354.1V", "4.7K 5%", "4.7K 5%");
         }, 0.5, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(interval(), step.interval);
        EXPECT_EQ(screen_->Get_Spin_Resistors(), step.spin);
        EXPECT_EQ(RunLoop::main().timerCount(), 1u);
    }
}

TEST_F(SceneTest, ThePresentedFrameShowsEachResistorsBandsWhereTheCameraPutsThem)
{
    layOut();
    screen_->toleranceIndex[1] = 0; // R2 at 1 %
    solve("Vin: 10V", "4.7K 5%", "47.5 1%");
    ASSERT_EQ(layer().imageWidth(), int(glView().bounds().width * 2));
    ASSERT_EQ(layer().imageHeight(), int(glView().bounds().height * 2));

    struct Resistor {
        const char* name;
        double y;
        std::array<const char*, 7> expected; // bands 1 to 5, then the two body samples
    };
    const Resistor resistors[] = {
        {"R1", 290, {"yellow", "violet", "red", "gold", "beige", "beige", "beige"}},
        {"R2", -240, {"yellow", "violet", "green", "gold", "brown", "lightblue", "lightblue"}},
    };
    for (const auto& r : resistors)
        for (std::size_t i = 0; i < std::size(spans); ++i) {
            SCOPED_TRACE(std::string(r.name) + ", " + spans[i].what);
            const auto [column, row] = project(1, r.y + spans[i].y, -2895 + spans[i].radius);
            for (int dy : {-3, 0, 3})
                EXPECT_EQ(shadeName(pixel(column, row + dy)), r.expected[i]) << "row " << row + dy;
        }
    // Outside the spin the background is fully transparent, and so is the gap between the two.
    const auto [middle, gap] = project(1, 25, -2895);
    const int right = layer().imageWidth() - 1, bottom = layer().imageHeight() - 1;
    for (const auto& [column, row] : {std::array<int, 2>{0, 0}, {right, bottom}, {middle, gap}, {middle / 2, gap / 2}})
        EXPECT_EQ(colourName(pixel(column, row)), "transparent") << column << ", " << row;
}

TEST_F(SceneTest, InTheSpinLaterFramesDifferAndTheBackgroundDims)
{
    layOut();
    solve("Vin: 2354V", "4.7K 5%", "4.7K 5%");
    ASSERT_EQ(screen_->Get_Spin_Resistors(), 1);
    RunLoop::main().advance(clock_, 0.2);
    const std::vector<std::uint8_t> earlier = layer().image();
    RunLoop::main().advance(clock_, 0.2);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < earlier.size(); i += 4)
        changed += !std::equal(&earlier[i], &earlier[i] + 4, &layer().image()[i]);
    EXPECT_GT(changed, 2000u) << "pixels changed between frames 0.2 s apart";
    const RGBA corner = pixel(0, 0);
    EXPECT_EQ(corner[0], 0);
    EXPECT_NEAR(corner[3], 0.9 * 255, 1);
}

TEST_F(SceneTest, TumblingResistorsAreDrawnAtOnePixelAPointAndStandingOnesAtTheFullScale)
{
    layOut();
    const int width = int(glView().bounds().width), height = int(glView().bounds().height);
    RunLoop::main().advance(clock_, 0.1);
    EXPECT_EQ(layer().imageWidth(), 2 * width);
    solve("Vin: 2354V", "4.7K 5%", "4.7K 5%");
    RunLoop::main().advance(clock_, 0.2);
    EXPECT_EQ(layer().imageWidth(), width);
    EXPECT_EQ(layer().imageHeight(), height);
    solve("Vin: 10V", "4.7K 5%", "4.7K 5%"); // out of the spin
    RunLoop::main().advance(clock_, 1.0);
    EXPECT_EQ(layer().imageWidth(), 2 * width);
    EXPECT_EQ(layer().imageHeight(), 2 * height);
}

TEST_F(SceneTest, AStillSceneIsPresentedAgainOnlyWhenItsPictureChanges)
{
    layOut();
    solve("Vin: 10V", "4.7K 5%", "4.7K 5%");
    RunLoop::main().advance(clock_, 1.0); // the frame that stands the resistors upright
    const std::uint64_t presents = layer().presentCount();
    const std::vector<std::uint8_t> still = layer().image();
    RunLoop::main().advance(clock_, 5.0); // ten ticks of an unchanged scene
    EXPECT_EQ(layer().presentCount(), presents);

    screen_->r2_value->setText("1K 5%");
    screen_->solve();
    RunLoop::main().advance(clock_, 0.5);
    EXPECT_EQ(layer().presentCount(), presents + 1);
    EXPECT_NE(layer().image(), still);

    glView().layoutSubviews(); // a new framebuffer starts empty: it must be drawn again
    EXPECT_EQ(layer().presentCount(), presents + 2);
}

// Ticks over a still scene already shown need not wake the window; any other frame must come.
TEST_F(SceneTest, TheFrameTimerIdlesOnlyWhileTheSceneShownStandsStill)
{
    layOut(); // the first frame
    const auto idle = [this] { return glView().animationTimer()->isIdle(); };
    const auto tick = [this] { RunLoop::main().advance(clock_, glView().animationTimer()->timeInterval()); };
    tick();
    EXPECT_TRUE(idle()) << "the first screen";

    solve("Vin: 10V", "4.7K 5%", "4.7K 5%");
    tick();
    EXPECT_TRUE(idle()) << "its new colours were drawn at once";
    screen_->r2_value->setText("1K 5%");
    screen_->solve(); // new colours, drawn at the next tick
    EXPECT_FALSE(mainScene().nextFramesRepeat(&glView()));
    tick();
    EXPECT_FALSE(idle()) << "the tick that drew the colours";
    tick();
    EXPECT_TRUE(idle());

    solve("Vin: 2354V", "4.7K 5%", "4.7K 5%");
    for (int i = 0; i < 5; ++i) {
        tick();
        EXPECT_FALSE(idle()) << "spinning, tick " << i;
    }
    solve("Vin: 10V", "4.7K 5%", "4.7K 5%"); // drawn at once, still turned, the background clear
    EXPECT_FALSE(mainScene().nextFramesRepeat(&glView())) << "the upright frame is still to come";
    tick();
    EXPECT_FALSE(idle());
    tick();
    EXPECT_TRUE(idle());

    glView().layoutSubviews(); // a new framebuffer, drawn at once
    tick();
    EXPECT_TRUE(idle());
}

TEST_F(SceneTest, ANotANumberValueLeavesAStillSceneStill)
{
    layOut();
    // R1 from Vin 0 and Vout 0 is 1000 × (0 / 0) − 1000: not a number, which never equals itself.
    screen_->vInLabel->setText("Vin: 0V");
    screen_->vOutLabel->setText("Vout: 0V");
    screen_->r1_value->setText("?");
    screen_->r2_value->setText("1K 5%");
    screen_->pickerDone();
    ASSERT_TRUE(std::isnan(screen_->r1Model()->value()));
    RunLoop::main().advance(clock_, 1.0); // the frames that show the new colours
    const std::uint64_t presents = layer().presentCount();
    RunLoop::main().advance(clock_, 10.0); // 300 ticks at 30 frames a second, nothing moving
    EXPECT_EQ(layer().presentCount(), presents);
}

// Sixteen bits of depth 2895 units away under a near plane of 1 step by about 128 units, more
// than a resistor is thick. Drawn again under a frustum with the same shape whose near and far
// planes hug the models, nothing may change.
TEST_F(SceneTest, NoBackFaceShowsThroughTheFrontAtTheScenesDistance)
{
    layOut();
    screen_->r1Model()->setRotation(25, 40, 0);
    screen_->r2Model()->setRotation(-30, 0, 60);
    mainScene().setSpinAngle(0);
    mainScene().setLastFrameTime(0); // keep the turns set above for both frames
    glView().drawView();
    const std::vector<std::uint8_t> scene = layer().image();

    const double near = 2600, far = 3200, top = halfWidth * glView().bounds().height / glView().bounds().width;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustumf(float(-halfWidth * near), float(halfWidth * near), float(-top * near), float(top * near), float(near),
               float(far));
    mainScene().setLastFrameTime(0);
    screen_->r1Model()->setRotation(25, 40, 0);
    screen_->r2Model()->setRotation(-30, 0, 60);
    glView().drawView();

    std::size_t drawn = 0, different = 0;
    for (std::size_t i = 0; i < scene.size(); i += 4) {
        drawn += scene[i + 3] != 0;
        int largest = 0;
        for (int c = 0; c < 4; ++c)
            largest = std::max(largest, std::abs(int(scene[i + c]) - int(layer().image()[i + c])));
        different += largest > 8;
    }
    EXPECT_GT(drawn, 20000u);
    EXPECT_LT(different, drawn / 200) << different << " of " << drawn << " drawn pixels differ";
}

TEST_F(SceneTest, TheResistorsStandClearOfEveryLabel)
{
    layOut();
    const ui::Rect gl = glView().convertRectToRoot(glView().bounds());
    const double scale = layer().contentsScale();
    std::function<void(ui::View&)> check = [&](ui::View& view) {
        for (auto& subview : view.subviews())
            check(*subview);
        auto* label = dynamic_cast<ui::Label*>(&view);
        if (!label)
            return;
        SCOPED_TRACE(label->name());
        const ui::Rect r = label->convertRectToRoot(label->bounds());
        int covered = 0;
        for (int row = int((r.y - gl.y) * scale); row < int((r.y + r.height - gl.y) * scale); ++row)
            for (int column = int((r.x - gl.x) * scale); column < int((r.x + r.width - gl.x) * scale); ++column)
                if (row >= 0 && column >= 0 && row < layer().imageHeight() && column < layer().imageWidth())
                    covered += pixel(column, row)[3] != 0;
        EXPECT_EQ(covered, 0) << "pixels of the label's frame under a resistor";
    };
    check(*screen_->view());
}

TEST_F(SceneTest, ATornDownScreenLeavesItsViewNoTimerAndNoDelegate)
{
    layOut();
    const std::shared_ptr<ui::View> kept = screen_->sharedView(); // someone else still holds the tree
    GLView* view = &glView();
    screen_.reset();
    EXPECT_EQ(view->delegate(), nullptr);
    EXPECT_EQ(view->animationTimer(), nullptr);
    RunLoop::main().advance(clock_, 1);
    view->drawView(); // presents an undrawn frame; under the sanitizers a freed model would show here
    EXPECT_EQ(RunLoop::main().timerCount(), 0u);
}

TEST(SceneWithoutGL, TheFiguresWorkWhenNoGLViewCanBeHad)
{
    ui::registerUnavailableLayoutClass("GLView");
    {
        MainViewController screen;
        ASSERT_NE(screen.view(), nullptr);
        EXPECT_EQ(screen.glView, nullptr);
        screen.vInLabel->setText("Vin: 2354V");
        screen.r1_value->setText("1K 5%");
        screen.r2_value->setText("1K 5%");
        screen.keypadDone();
        EXPECT_EQ(screen.vOutLabel->text(), "Vout: 1177.000V");
        EXPECT_EQ(screen.Get_Spin_Resistors(), 1);
    }
}
