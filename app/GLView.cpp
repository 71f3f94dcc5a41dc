/// \file The GL view: its context, framebuffer, frame timer and frames.
#include "app/GLView.h"

#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "gl/FramebufferOES.h"
#include "gl/LayerFramebuffer.h"
#include "ui/LayoutLoader.h"
#include "ui/Window.h"

namespace {
// A context made current, or none.
std::unique_ptr<EAGLContext> currentGLContext()
{
    auto context = EAGLContext::initWithAPI(kEAGLRenderingAPIOpenGLES1);
    if (!context || !EAGLContext::setCurrentContext(context.get()))
        return nullptr;
    return context;
}
} // namespace

std::shared_ptr<ui::View> GLView::initWithCoder(ui::LayoutEntry&)
{
    auto context = currentGLContext();
    if (!context)
        return nullptr;
    std::shared_ptr<GLView> view(new GLView(std::move(context)));
    view->setAnimationInterval(0.5);
    return view;
}

std::shared_ptr<ui::View> GLView::initWaitingForContextWithCoder(ui::LayoutEntry&)
{
    std::shared_ptr<GLView> view(new GLView(nullptr));
    view->setAnimationInterval(0.5);
    return view;
}

bool GLView::startContext()
{
    if (context_)
        return true;
    context_ = currentGLContext();
    if (!context_) {
        foundation::log("the 3-D view stays empty: no GL context (the screen works without it)");
        return false;
    }
    startAnimation();
    setNeedsLayout(); // the framebuffer, set-up and first frame
    return true;
}

GLView::GLView(std::unique_ptr<EAGLContext> context) : context_(std::move(context)) {}

GLView::~GLView()
{
    stopAnimation();
    if (EAGLContext::currentContext() == context_.get())
        EAGLContext::setCurrentContext(nullptr);
}

void GLView::layoutSubviews()
{
    layer_->setBounds(bounds().width, bounds().height);
    layer_->setContentsScale(ui::Screen::mainScreen().scale());
    if (!context_)
        return;
    EAGLContext::setCurrentContext(context_.get());
    destroyFramebuffer();
    createFramebuffer();
    drawView();
}

bool GLView::createFramebuffer()
{
    const GLenum status = gl::createLayerFramebuffer(*context_, layer_, buffers);
    if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
        foundation::log("failed to make complete framebuffer object %x", status);
        return false;
    }
    if (delegate_)
        delegate_->setupView(this);
    return true;
}

void GLView::destroyFramebuffer()
{
    gl::destroyLayerFramebuffer(buffers);
    coarseScale_ = 0;
}

bool GLView::setDrawnScale(double pixelsPerPoint)
{
    const double scale = pixelsPerPoint > 0 && pixelsPerPoint < layer_->contentsScale() ? pixelsPerPoint : 0;
    if (scale == coarseScale_) {
        glBindFramebufferOES(GL_FRAMEBUFFER_OES, buffers.viewFramebuffer);
        return true;
    }
    // The framebuffer is made anew at the drawn size and the old one given back: frames drawn
    // coarse (the tumbling scene) cost a quarter of the clear and the read-back, and no memory
    // is held for the full-size frames meanwhile.
    gl::LayerFramebuffer made;
    const GLenum status = gl::createLayerFramebuffer(*context_, layer_, made, scale);
    if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
        foundation::log("failed to make complete framebuffer object %x at %g pixels a point", status,
                        scale > 0 ? scale : layer_->contentsScale());
        gl::destroyLayerFramebuffer(made);
        glBindFramebufferOES(GL_FRAMEBUFFER_OES, buffers.viewFramebuffer);
        return false;
    }
    gl::destroyLayerFramebuffer(buffers);
    buffers = made;
    coarseScale_ = scale;
    return true;
}

void GLView::drawView() { drawFrame(); }

bool GLView::drawFrame()
{
    // Before the first layout pass there is nothing to draw into, and nothing to show.
    if (!buffers.viewFramebuffer)
        return false;
    // Only one context is current at a time; another view's may be, when tests hold several screens.
    if (EAGLContext::currentContext() != context_.get())
        EAGLContext::setCurrentContext(context_.get());
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, buffers.viewFramebuffer);
    if (delegate_ && !delegate_->drawView(this))
        return true;
    // The delegate may have changed the scale, and with it the framebuffer.
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, buffers.viewRenderbuffer);
    context_->presentRenderbuffer(GL_RENDERBUFFER_OES);
    setNeedsDisplay();
    return false;
}

void GLView::tick()
{
    // Ticks that would draw nothing need not wake the process; the run loop wakes the timer
    // again when anything else happens. Frames drawn out of turn (drawView) leave it as it is.
    const bool keptLastFrame = drawFrame();
    if (keptLastFrame && delegate_ && delegate_->nextFramesRepeat(this))
        if (auto timer = animationTimer_.lock())
            timer->idleUntilWoken();
}

void GLView::setAnimationSpeed(float speed) { setAnimationInterval(1.0 / double(speed)); }

void GLView::startAnimation()
{
    stopAnimation();
    if (!context_)
        return; // no frames to draw; startContext starts the timer
    animationTimer_ = foundation::RunLoop::main().scheduleTimer(animationInterval_, true, [this] { tick(); });
}

void GLView::stopAnimation()
{
    if (auto timer = animationTimer_.lock())
        timer->invalidate();
    animationTimer_.reset();
}

void GLView::setAnimationInterval(double seconds)
{
    animationInterval_ = seconds;
    stopAnimation();
    startAnimation();
}

std::shared_ptr<foundation::Timer> GLView::animationTimer() const
{
    auto timer = animationTimer_.lock();
    return timer && timer->isValid() ? timer : nullptr;
}
