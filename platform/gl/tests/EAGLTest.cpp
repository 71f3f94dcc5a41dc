/// \file The GL context and layer on real Mesa: creation, current context, storage and present.
#include "GLTestFrame.h"

#include "foundation/Log.h"
#include "gl/EAGL.h"
#include "gl/FramebufferOES.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Read before main, so before any EGL display exists.
const std::optional<std::string> usersRasteriserThreads = [] {
    // The value is copied into a string because a later change to the environment may invalidate
    // the pointer from getenv. An unset variable stays distinct from one set to an empty string.
    const char* value = std::getenv("LP_NUM_THREADS");
    return value ? std::optional<std::string>(value) : std::nullopt;
}();

// Collects the log lines written while it lives. The sink holds a pointer to this object, so the
// destructor must take it out again. Two must not overlap: the second would take over the sink,
// and the first to end would remove it for both.
class LogLines {
public:
    LogLines() { foundation::setLogSink([this](const std::string& line) { lines.push_back(line); }); }
    ~LogLines() { foundation::setLogSink({}); }
    std::vector<std::string> lines;
};

using BGRA = std::array<std::uint8_t, 4>;
// The four bytes of one pixel as stored, with y counted from the top row. In an image 128 pixels
// wide, pixel (1, 2) starts at byte (2 × 128 + 1) × 4 = 1028. An offset past the end throws from
// at() and fails the test.
BGRA rawPixel(const CAEAGLLayer& layer, int x, int y)
{
    const auto* p = &layer.image().at((std::size_t(y) * std::size_t(layer.imageWidth()) + std::size_t(x)) * 4);
    return {p[0], p[1], p[2], p[3]};
}

// Gives each test its own frame on a layer of 64 × 32 points at scale 2, so 128 × 64 pixels. A
// skip or a fatal failure in SetUp keeps the test body from running, so the bodies use frame_
// without checking it.
class EAGLFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string whyNot;
        frame_ = GLTestFrame::make(64, 32, 2, whyNot);
        if (!frame_)
            GTEST_SKIP() << whyNot;
        ASSERT_EQ(frame_->status(), GLenum(GL_FRAMEBUFFER_COMPLETE_OES));
    }
    std::unique_ptr<GLTestFrame> frame_;
};

} // namespace

TEST(EAGLContext, GivesAnOpenGLES1ContextThatBecomesCurrentOnlyWhenAsked)
{
    LogLines log;
    auto context = EAGLContext::initWithAPI(kEAGLRenderingAPIOpenGLES1);
    if (!context) {
        // A machine without a usable EGL may skip the test, but the promise of exactly one log
        // line is checked even then.
        ASSERT_EQ(log.lines.size(), 1u) << "no context, and not one log line saying why";
        GTEST_SKIP() << log.lines[0];
    }
    EXPECT_TRUE(log.lines.empty());
    // This also relies on earlier tests in the same process leaving no context current on this
    // thread.
    EXPECT_EQ(EAGLContext::currentContext(), nullptr);

    ASSERT_TRUE(EAGLContext::setCurrentContext(context.get()));
    EXPECT_EQ(EAGLContext::currentContext(), context.get());
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    EXPECT_EQ(version.rfind("OpenGL ES-CM 1.1", 0), 0u) << version;
    // Creating a context must keep a thread count the user has set, and otherwise set it to 0,
    // with which llvmpipe rasterises without worker threads.
    EXPECT_EQ(std::getenv("LP_NUM_THREADS"), usersRasteriserThreads.value_or("0"));

    auto second = EAGLContext::initWithAPI(kEAGLRenderingAPIOpenGLES1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(EAGLContext::currentContext(), context.get()) << "making a context changed the current one";
    EXPECT_TRUE(EAGLContext::setCurrentContext(second.get()));
    // The second context is destroyed while current. Afterwards there must be none current, rather
    // than a return to the first.
    second.reset();
    EXPECT_EQ(EAGLContext::currentContext(), nullptr) << "a destroyed context stayed current";

    EXPECT_TRUE(EAGLContext::setCurrentContext(context.get()));
    EXPECT_TRUE(EAGLContext::setCurrentContext(nullptr));
    EXPECT_EQ(EAGLContext::currentContext(), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST(EAGLContext, AFramebufferBindingHoldsForItsOwnContextAndEndsWithTheFramebuffer)
{
    auto first = EAGLContext::initWithAPI(kEAGLRenderingAPIOpenGLES1);
    auto second = EAGLContext::initWithAPI(kEAGLRenderingAPIOpenGLES1);
    if (!first || !second)
        GTEST_SKIP() << "no OpenGL ES 1 context";
    // Asks the driver instead of the record kept by the wrappers, so a bind that was wrongly
    // skipped shows up. The -1 tells a query that wrote nothing from a real binding of 0.
    auto bound = [] {
        GLint name = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &name);
        return name;
    };
    GLuint a = 0, b = 0;
    ASSERT_TRUE(EAGLContext::setCurrentContext(first.get()));
    glGenFramebuffersOES(1, &a);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, a);
    ASSERT_TRUE(EAGLContext::setCurrentContext(second.get()));
    EXPECT_EQ(bound(), 0) << "the other context's binding was taken for this one's";
    // Both contexts may hand out the same number, say 1. Were the first context's record still in
    // use, binding b would look like a repeat and be skipped, leaving 0 bound here.
    glGenFramebuffersOES(1, &b);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, b);
    EXPECT_EQ(bound(), GLint(b));
    ASSERT_TRUE(EAGLContext::setCurrentContext(first.get()));
    EXPECT_EQ(bound(), GLint(a));
    glDeleteFramebuffersOES(1, &a);
    EXPECT_EQ(bound(), 0);
    glGenFramebuffersOES(1, &a); // the name may come again
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, a);
    EXPECT_EQ(bound(), GLint(a)) << "binding a name made again was skipped";
    // This repeat is the one that glBindFramebufferOES may skip, and the driver must still report
    // the same binding.
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, a);
    EXPECT_EQ(bound(), GLint(a));
    EAGLContext::setCurrentContext(nullptr);
}

TEST(EAGLContext, OtherRenderingAPIsGiveNoContextAndOneLogLine)
{
    for (auto api : {kEAGLRenderingAPIOpenGLES2, kEAGLRenderingAPIOpenGLES3}) {
        SCOPED_TRACE(api);
        // Made anew for each API, so every pass counts its lines from zero.
        LogLines log;
        EXPECT_EQ(EAGLContext::initWithAPI(api), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("rendering API " + std::to_string(int(api))), std::string::npos)
            << log.lines[0];
    }
}

TEST_F(EAGLFrameTest, StorageIsTheLayersSizeInPixels)
{
    GLint width = 0, height = 0;
    // The queries below answer for the bound renderbuffer, so the colour one has to be bound
    // first.
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, frame_->colourRenderbuffer());
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_WIDTH_OES, &width);
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_HEIGHT_OES, &height);
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 64);
    // 8 bits a channel whether stored RGBA or in the image's order, BGRA.
    for (GLenum channel : {GL_RENDERBUFFER_RED_SIZE_OES, GL_RENDERBUFFER_GREEN_SIZE_OES, GL_RENDERBUFFER_BLUE_SIZE_OES,
                           GL_RENDERBUFFER_ALPHA_SIZE_OES}) {
        GLint bits = 0;
        glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, channel, &bits);
        EXPECT_EQ(bits, 8) << "channel 0x" << std::hex << channel;
    }
}

// A red quad over the top half on a clear colour with alpha: the image's first rows are red,
// its bytes run B, G, R, A, and the alpha is kept.
TEST_F(EAGLFrameTest, PresentCopiesTheTopRowFirstInCairoByteOrder)
{
    glClearColor(0.2f, 0.4f, 0, 0.6f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Corners in strip order: (0, 0.5), (1, 0.5), (0, 1), (1, 1). The projection maps the unit
    // square to the whole viewport with y upwards, so these cover its upper half.
    const GLfloat topHalf[] = {0, 0.5f, 1, 0.5f, 0, 1, 1, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, topHalf);
    glColor4f(1, 0, 0, 1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);

    // Read from the driver before and after, since presenting may bind another framebuffer to read
    // from and must then put this one back.
    GLint boundBefore = 0, boundAfter = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &boundBefore);
    const CAEAGLLayer& layer = *frame_->layer();
    EXPECT_EQ(layer.presentCount(), 0u);
    ASSERT_TRUE(frame_->present());
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &boundAfter);
    EXPECT_EQ(boundAfter, boundBefore);

    EXPECT_EQ(layer.presentCount(), 1u);
    ASSERT_EQ(layer.imageWidth(), 128);
    ASSERT_EQ(layer.imageHeight(), 64);
    ASSERT_EQ(layer.image().size(), 128u * 64 * 4);
    // In the order B, G, R, A, the clear colour gives 0, 0.4 × 255 = 102, 0.2 × 255 = 51 and 0.6 ×
    // 255 = 153. A swap of red and blue would change both expected pixels.
    const BGRA red = {0, 0, 255, 255}, clear = {0, 102, 51, 153};
    // GL counts rows from the bottom, so red in rows 0 to 31 proves that the image is turned top
    // row first. The columns take in both edges and the middle, where a wrong row length or a
    // partly copied row would show.
    for (int y = 0; y < 64; ++y)
        for (int x : {0, 1, 64, 127}) {
            SCOPED_TRACE("row " + std::to_string(y) + ", column " + std::to_string(x));
            EXPECT_EQ(rawPixel(layer, x, y), y < 32 ? red : clear);
        }

    ASSERT_TRUE(frame_->present());
    EXPECT_EQ(layer.presentCount(), 2u);
}

// A layout pass at a new size gives the renderbuffer new storage, and the image follows it.
TEST_F(EAGLFrameTest, NewStorageFollowsTheLayersNewSize)
{
    // 40 × 3 gives 120 pixels across and 20.5 × 3 gives 61.5 down, a half chosen to tell rounding
    // from truncation.
    frame_->layer()->setBounds(40, 20.5);
    frame_->layer()->setContentsScale(3);
    LogLines log;
    frame_->rebuild();
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(frame_->status(), GLenum(GL_FRAMEBUFFER_COMPLETE_OES));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(frame_->present());
    EXPECT_EQ(frame_->layer()->imageWidth(), 120);
    EXPECT_EQ(frame_->layer()->imageHeight(), 62); // 61.5 rounds up
    // The last pixel of the last row, so the clear and the copy must both reach the far corner of
    // the new size. Blue is the first byte.
    EXPECT_EQ(rawPixel(*frame_->layer(), 119, 61), (BGRA{255, 0, 0, 255}));
}

// Misuse is refused with one log line that names the operation and what was wrong, and the
// layer's image is left alone.
TEST_F(EAGLFrameTest, MisuseIsRefusedWithOneLogLine)
{
    EAGLContext& context = frame_->context();
    const auto layer = frame_->layer();
    const GLuint colour = frame_->colourRenderbuffer();
    // A spare renderbuffer for the cases that need one without a layer or with a doomed one, so
    // the frame's own colour storage stays intact.
    GLuint other = 0;
    glGenRenderbuffersOES(1, &other);
    // One misuse: call must return false and log a single line containing the text in logged. The
    // lambdas capture locals by reference, so they may run only inside this test.
    struct Case {
        const char* name;
        std::function<bool()> call;
        const char* logged;
    };
    const Case cases[] = {
        {"storage for another target", [&] { return context.renderbufferStorage(GL_FRAMEBUFFER_OES, layer); },
         "renderbufferStorage for target 0x8d40"},
        {"storage from no layer", [&] { return context.renderbufferStorage(GL_RENDERBUFFER_OES, nullptr); },
         "renderbufferStorage with no layer"},
        {"storage with no renderbuffer bound",
         [&] {
             glBindRenderbufferOES(GL_RENDERBUFFER_OES, 0);
             return context.renderbufferStorage(GL_RENDERBUFFER_OES, layer);
         },
         "no renderbuffer bound"},
        {"storage for a layer of no size",
         [&] {
             auto bad = std::make_shared<CAEAGLLayer>();
             // NaN makes every ordering comparison false, so a plain test for a negative or too
             // large size would let it through.
             bad->setBounds(NAN, 10);
             glBindRenderbufferOES(GL_RENDERBUFFER_OES, other);
             return context.renderbufferStorage(GL_RENDERBUFFER_OES, bad);
         },
         "a layer of nan x 10 points at scale 1"},
        {"storage for a huge layer",
         [&] {
             auto bad = std::make_shared<CAEAGLLayer>();
             // The scale stays at its default of 1, so a million points ask for a million pixels.
             bad->setBounds(1e6, 10);
             glBindRenderbufferOES(GL_RENDERBUFFER_OES, other);
             return context.renderbufferStorage(GL_RENDERBUFFER_OES, bad);
         },
         "would be 1e+06 x 10 pixels"},
        {"present of another target", [&] { return context.presentRenderbuffer(GL_FRAMEBUFFER_OES); },
         "presentRenderbuffer for target 0x8d40"},
        {"present of a renderbuffer without a layer",
         [&] {
             // Here `other` has been given no storage, as both earlier attempts were refused. The
             // cases below do give it some, so this one has to come before them.
             glBindRenderbufferOES(GL_RENDERBUFFER_OES, other);
             return context.presentRenderbuffer(GL_RENDERBUFFER_OES);
         },
         "has no storage from a live layer"},
        {"present after the layer is gone",
         [&] {
             auto shortLived = std::make_shared<CAEAGLLayer>();
             shortLived->setBounds(4, 4);
             glBindRenderbufferOES(GL_RENDERBUFFER_OES, other);
             context.renderbufferStorage(GL_RENDERBUFFER_OES, shortLived);
             // The context holds the layer by a weak pointer. Dropping this reference destroys the
             // layer, and the renderbuffer's record then points to nothing.
             shortLived.reset();
             return context.presentRenderbuffer(GL_RENDERBUFFER_OES);
         },
         "has no storage from a live layer"},
        {"present after other storage was given",
         [&] {
             auto small = std::make_shared<CAEAGLLayer>();
             small->setBounds(4, 4);
             glBindRenderbufferOES(GL_RENDERBUFFER_OES, other);
             context.renderbufferStorage(GL_RENDERBUFFER_OES, small);
             // Goes to GL directly, past the context, whose record still describes the colour
             // storage. The size stays 4 × 4 and the layer stays alive, so the changed format is
             // what must give it away.
             glRenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, 4, 4);
             return context.presentRenderbuffer(GL_RENDERBUFFER_OES);
         },
         "no longer has the storage its layer gave it"},
        {"present on a context that is not current",
         [&] {
             // The target and the bound colour renderbuffer are both valid, so the missing current
             // context is the one reason to refuse. It is made current again because the following
             // cases and the final delete need it.
             EAGLContext::setCurrentContext(nullptr);
             const bool presented = context.presentRenderbuffer(GL_RENDERBUFFER_OES);
             EAGLContext::setCurrentContext(&context);
             return presented;
         },
         "presentRenderbuffer on a context that is not current"},
        {"storage on a context that is not current",
         [&] {
             EAGLContext::setCurrentContext(nullptr);
             const bool stored = context.renderbufferStorage(GL_RENDERBUFFER_OES, layer);
             EAGLContext::setCurrentContext(&context);
             return stored;
         },
         "renderbufferStorage on a context that is not current"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases leave `other` or nothing bound, so each starts again from the frame's colour
        // renderbuffer.
        glBindRenderbufferOES(GL_RENDERBUFFER_OES, colour);
        LogLines log;
        EXPECT_FALSE(c.call());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
        // Checked after every case, so a refused call that still touched the frame's layer is
        // pinned to the case that did it.
        EXPECT_EQ(layer->presentCount(), 0u);
        EXPECT_TRUE(layer->image().empty());
    }
    glDeleteRenderbuffersOES(1, &other);
}

// A view laid out at no size still presents: an empty image, counted like any other.
TEST_F(EAGLFrameTest, ALayerOfNoSizePresentsAnEmptyImage)
{
    // Unlike NaN, zero is an accepted size. The framebuffer's status is not asserted here, since
    // GL counts an attachment of zero width or height as incomplete.
    frame_->layer()->setBounds(0, 0);
    frame_->rebuild();
    // Starts after the rebuild, so it watches the present alone.
    LogLines log;
    ASSERT_TRUE(frame_->present());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(frame_->layer()->imageWidth(), 0);
    EXPECT_EQ(frame_->layer()->imageHeight(), 0);
    EXPECT_TRUE(frame_->layer()->image().empty());
    EXPECT_EQ(frame_->layer()->presentCount(), 1u);
}
