/// \file The GL view on real Mesa: framebuffer per layout pass, frames, the frame timer rules, destruction.
#include "app/GLView.h"

#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "gl/FramebufferOES.h"
#include "ui/LayoutLoader.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using foundation::RunLoop;

// Writes down what the view asks of it; each frame clears to opaque blue, unless it keeps the last.
struct RecordingDelegate : GLViewDelegate {
    // The width is cut to a whole number of points, so a 320-point view records "setup 320" even
    // where its image is 640 pixels wide.
    void setupView(SceneView* view) override { calls.push_back("setup " + std::to_string(int(view->bounds().width))); }
    bool drawView(SceneView*) override
    {
        calls.push_back("draw");
        // The call is recorded before this check, so a kept frame still counts as a draw.
        // Returning here leaves the GL buffers untouched.
        if (!drawsNew)
            return false;
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return true;
    }
    bool nextFramesRepeat(const SceneView*) const override { return atRest; }
    std::vector<std::string> calls;
    bool drawsNew = true, atRest = false;
};

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor puts an empty sink back before the list goes away.
class LogLines {
public:
    LogLines() { foundation::setLogSink([this](const std::string& line) { lines.push_back(line); }); }
    ~LogLines() { foundation::setLogSink({}); }
    std::vector<std::string> lines;
};

// One renderbuffer attached to the bound framebuffer: its size in pixels and depth bits.
struct Attachment {
    int width = 0, height = 0, depthBits = 0;
};

// Asks GL about the framebuffer bound at the time of the call, so the context of the view under
// test must be current. The renderbuffer asked about stays bound afterwards. With nothing attached
// the name stays 0 and so do the sizes.
Attachment attached(GLenum attachment)
{
    GLint name = 0;
    glGetFramebufferAttachmentParameterivOES(GL_FRAMEBUFFER_OES, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_OES,
                                             &name);
    Attachment a;
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, GLuint(name));
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_WIDTH_OES, &a.width);
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_HEIGHT_OES, &a.height);
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_DEPTH_SIZE_OES, &a.depthBits);
    return a;
}

class GLViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The manual clock goes in before the view is made, because a new view already has a
        // running timer. Timers left over from before are removed so that the timer counts in the
        // tests start from a known state.
        foundation::setClock(&clock_);
        RunLoop::main().removeAllTimers();
        view_ = make();
        // TearDown runs after a skip too; resetting the empty pointer there does nothing.
        if (!view_)
            GTEST_SKIP() << "no GL context on this machine";
        // No layout happens here: each test decides when the first pass runs, and with it the
        // first framebuffer.
        view_->setFrame({0, 0, 320, 460});
        view_->setDelegate(&delegate_);
    }
    void TearDown() override
    {
        // The view goes first, while the clock and the delegate it uses still exist.
        view_.reset();
        RunLoop::main().removeAllTimers();
        foundation::setClock(nullptr);
    }

    // Makes a view from an empty layout entry, or null if that fails. The new view's context
    // becomes the current one, which the test with two views relies on.
    static std::shared_ptr<GLView> make()
    {
        foundation::PropertyList entry;
        entry.type = foundation::PropertyList::Type::Dictionary;
        ui::ViewController owner("GLViewTest");
        ui::LayoutEntry coder(entry, "test entry", owner);
        return std::dynamic_pointer_cast<GLView>(GLView::initWithCoder(coder));
    }

    // Members are destroyed in reverse order, so the view must stay declared after the clock and
    // the delegate.
    foundation::ManualClock clock_;
    RecordingDelegate delegate_;
    std::shared_ptr<GLView> view_;
};

} // namespace

TEST_F(GLViewTest, ANewViewTicksTwiceASecondButDrawsNothingBeforeItsFirstLayout)
{
    EXPECT_EQ(EAGLContext::currentContext(), view_->context());
    ASSERT_NE(view_->animationTimer(), nullptr);
    EXPECT_EQ(view_->animationTimer()->timeInterval(), 0.5);
    EXPECT_FALSE(view_->isUserInteractionEnabled());

    // One second holds two ticks of the 0.5 s timer. Neither they nor the direct call below may
    // reach the delegate or present an image.
    RunLoop::main().advance(clock_, 1);
    view_->drawView();
    EXPECT_TRUE(delegate_.calls.empty());
    EXPECT_EQ(view_->layer().presentCount(), 0u);
}

TEST_F(GLViewTest, AViewWaitingForItsContextDrawsNothingAndTicksNotUntilItIsStarted)
{
    view_.reset(); // its context would stand in for the one the waiting view must make
    foundation::PropertyList entry;
    entry.type = foundation::PropertyList::Type::Dictionary;
    ui::ViewController owner("GLViewTest");
    ui::LayoutEntry coder(entry, "test entry", owner);
    auto view = std::dynamic_pointer_cast<GLView>(GLView::initWaitingForContextWithCoder(coder));
    ASSERT_NE(view, nullptr);
    view->setFrame({0, 0, 320, 460});
    view->setDelegate(&delegate_);
    // The interval is only remembered here: no timer may run until startContext, which then uses
    // 1/30 and not the 0.5 of a new view.
    view->setAnimationInterval(1.0 / 30); // as the scene asks before the context is there
    view->layoutIfNeeded();
    view->drawView();
    EXPECT_EQ(view->context(), nullptr);
    EXPECT_EQ(view->animationTimer(), nullptr);
    // Zero is exact: SetUp cleared the run loop and the fixture's own view took its timer with it.
    EXPECT_EQ(RunLoop::main().timerCount(), 0u);
    EXPECT_TRUE(delegate_.calls.empty());
    EXPECT_EQ(view->layer().presentCount(), 0u);

    ASSERT_TRUE(view->startContext());
    EXPECT_EQ(EAGLContext::currentContext(), view->context());
    ASSERT_NE(view->animationTimer(), nullptr);
    EXPECT_EQ(view->animationTimer()->timeInterval(), 1.0 / 30);
    view->layoutIfNeeded(); // the pass startContext asked for
    EXPECT_EQ(delegate_.calls, (std::vector<std::string>{"setup 320", "draw"}));
    EXPECT_EQ(view->layer().imageWidth(), 640);
    EXPECT_TRUE(view->startContext()) << "a started view keeps its context";
}

TEST_F(GLViewTest, ALayoutPassMakesTheFramebufferAtThePixelSizeThenSetsUpAndDraws)
{
    LogLines log;
    view_->layoutIfNeeded();
    EXPECT_EQ(delegate_.calls, (std::vector<std::string>{"setup 320", "draw"}));
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(view_->layer().presentCount(), 1u);
    EXPECT_EQ(view_->layer().width(), 320);
    EXPECT_EQ(view_->layer().contentsScale(), 2);
    // Points times the scale: 320 × 2 = 640 and 460 × 2 = 920.
    EXPECT_EQ(view_->layer().imageWidth(), 640);
    EXPECT_EQ(view_->layer().imageHeight(), 920);
    EXPECT_EQ(view_->layer().image()[0], 255) << "blue is the first byte of B, G, R, A";

    // This works because the view leaves its framebuffer bound after drawing.
    const Attachment colour = attached(GL_COLOR_ATTACHMENT0_OES), depth = attached(GL_DEPTH_ATTACHMENT_OES);
    EXPECT_EQ(colour.width, 640);
    EXPECT_EQ(colour.height, 920);
    EXPECT_EQ(depth.width, 640);
    EXPECT_EQ(depth.height, 920);
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    EXPECT_EQ(depth.depthBits, extensions.find("GL_OES_depth24") != std::string::npos ? 24 : 16);

    // A layout pass at a new size remakes all three buffers at the new size and sets up again.
    view_->setFrame({0, 0, 100, 50.5});
    // The half point matters: 50.5 × 2 = 101 pixels, whereas rounding to whole points before
    // scaling would give 100 or 102.
    view_->layoutIfNeeded();
    EXPECT_EQ(delegate_.calls, (std::vector<std::string>{"setup 320", "draw", "setup 100", "draw"}));
    EXPECT_EQ(attached(GL_COLOR_ATTACHMENT0_OES).width, 200);
    EXPECT_EQ(attached(GL_COLOR_ATTACHMENT0_OES).height, 101);
    EXPECT_EQ(attached(GL_DEPTH_ATTACHMENT_OES).height, 101);
    EXPECT_EQ(view_->layer().imageWidth(), 200);
    EXPECT_EQ(view_->layer().imageHeight(), 101);
}

TEST_F(GLViewTest, AnIncompleteFramebufferIsLoggedAndStillDrawnButNotSetUp)
{
    view_->setFrame({0, 0, 0, 0});
    LogLines log;
    // Called directly, so the pass runs whether or not the view thinks it needs one.
    view_->layoutSubviews();
    // An attachment of no size is incomplete (GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES).
    EXPECT_EQ(log.lines, std::vector<std::string>{"failed to make complete framebuffer object 8cd6"});
    EXPECT_EQ(delegate_.calls, std::vector<std::string>{"draw"});
}

TEST_F(GLViewTest, EveryPresentTellsTheDisplayTheViewChanged)
{
    struct Display : ui::DisplayObserver {
        const ui::View* view;
        int told = 0;
        // The comparison binds tighter than the addition, so this adds 1 for the watched view and
        // 0 for any other.
        void viewNeedsDisplay(const ui::View& changed) override { told += &changed == view; }
    } display;
    display.view = view_.get();
    ui::Window window(ui::Rect{0, 0, 320, 480});
    window.addSubview(view_);
    view_->layoutIfNeeded();
    // Set after the first layout, so the frame that pass presented is not told: one notice against
    // two presents.
    window.setDisplayObserver(&display);
    view_->drawView();
    EXPECT_EQ(display.told, 1);
    EXPECT_EQ(view_->layer().presentCount(), 2u);
}

TEST_F(GLViewTest, TheTimerDrawsAFrameAtEveryTick)
{
    view_->layoutIfNeeded();
    view_->setAnimationSpeed(30);
    // Drops the setup and draw of the layout pass. The layer's present count is not reset, hence
    // 30 ticks but 31 presents.
    delegate_.calls.clear();
    RunLoop::main().advance(clock_, 1.0);
    EXPECT_EQ(delegate_.calls.size(), 30u);
    EXPECT_EQ(view_->layer().presentCount(), 31u);
}

TEST_F(GLViewTest, FrameTimerRules)
{
    // The fixture's view already has one timer running, so the rest belong to others.
    const size_t others = RunLoop::main().timerCount() - 1;
    struct Case {
        const char* what;
        std::function<void(GLView&)> act;
        double interval; // 0: no timer runs
    };
    // The cases run in order on one view, each starting from the state the last one left. After
    // "stop", setting 0.25 starts a timer again, and the later starts must all keep that interval.
    const Case cases[] = {
        {"speed 2", [](GLView& v) { v.setAnimationSpeed(2); }, 0.5},
        {"speed 30", [](GLView& v) { v.setAnimationSpeed(30); }, 1.0 / 30},
        {"stop", [](GLView& v) { v.stopAnimation(); }, 0},
        {"stop with no timer", [](GLView& v) { v.stopAnimation(); }, 0},
        {"interval on a stopped view", [](GLView& v) { v.setAnimationInterval(0.25); }, 0.25},
        {"start on a running view", [](GLView& v) { v.startAnimation(); }, 0.25},
        {"start twice more", [](GLView& v) { v.startAnimation(), v.startAnimation(); }, 0.25},
        {"start on a stopped view", [](GLView& v) { v.stopAnimation(), v.startAnimation(); }, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*view_);
        if (c.interval == 0) {
            EXPECT_EQ(view_->animationTimer(), nullptr);
            EXPECT_EQ(RunLoop::main().timerCount(), others);
            continue;
        }
        EXPECT_EQ(view_->animationInterval(), c.interval);
        ASSERT_NE(view_->animationTimer(), nullptr);
        EXPECT_EQ(view_->animationTimer()->timeInterval(), c.interval);
        // One more than the others, however often start was called: a replaced timer left in the
        // run loop would show up here.
        EXPECT_EQ(RunLoop::main().timerCount(), others + 1);
    }
}

TEST_F(GLViewTest, OnlyATickThatKeptTheLastFrameOfAPictureAtRestIdlesTheTimer)
{
    view_->layoutIfNeeded();
    struct Case {
        const char* what;
        bool drawsNew, atRest, idle;
    };
    const Case cases[] = {
        {"a new frame", true, true, false},
        {"the last frame kept, more to come", false, false, false},
        {"the last frame kept, the picture at rest", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarts the timer, so an idle state left by one case cannot leak into the next.
        view_->setAnimationSpeed(30);
        delegate_.drawsNew = c.drawsNew;
        delegate_.atRest = c.atRest;
        // A frame drawn by a direct call must not idle the timer, even when the delegate keeps the
        // last frame and reports rest. Only the tick below may.
        view_->drawView();
        ASSERT_NE(view_->animationTimer(), nullptr);
        EXPECT_FALSE(view_->animationTimer()->isIdle()) << "after a frame out of turn";
        RunLoop::main().advance(clock_, 1.0 / 30);
        EXPECT_EQ(view_->animationTimer()->isIdle(), c.idle);
    }
    view_->setAnimationSpeed(2);
    EXPECT_FALSE(view_->animationTimer()->isIdle()) << "a restarted timer";

    view_->setDelegate(nullptr); // every frame is presented
    // Exactly one tick at two frames a second. The delegate's last answers would have idled the
    // timer, but it is no longer asked.
    RunLoop::main().advance(clock_, 0.5);
    EXPECT_FALSE(view_->animationTimer()->isIdle());
}

TEST_F(GLViewTest, DrawingPutsItsOwnContextBackWhenAnotherIsCurrent)
{
    view_->layoutIfNeeded();
    // Making a second view takes the current context away from the first. Drawing must set it
    // back, or the GL calls would go to the other view's context.
    auto other = make();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(EAGLContext::currentContext(), other->context());
    view_->drawView();
    EXPECT_EQ(EAGLContext::currentContext(), view_->context());
    EXPECT_EQ(view_->layer().presentCount(), 2u);
}

TEST_F(GLViewTest, DestructionStopsTheTimerAndLetsGoOfTheContext)
{
    view_->layoutIfNeeded();
    // A weak pointer, so the test itself does not keep the timer alive.
    const std::weak_ptr<foundation::Timer> timer = view_->animationTimer();
    view_.reset();
    EXPECT_EQ(EAGLContext::currentContext(), nullptr);
    // The timer object outlasts the view here, so its validity can be read; it is invalid and no
    // longer counted by the run loop.
    ASSERT_FALSE(timer.expired());
    EXPECT_FALSE(timer.lock()->isValid());
    EXPECT_EQ(RunLoop::main().timerCount(), 0u);
    RunLoop::main().advance(clock_, 1);
    // The two calls are the setup and draw of the layout pass; the second that just passed would
    // have held two more ticks.
    EXPECT_TRUE(delegate_.calls.size() == 2u) << "a frame reached the delegate after the view was gone";
}
