/// \file The view the 3-D scene is drawn on: a GL context, its framebuffer and a frame timer.
#pragma once

#include "gl/EAGL.h"
#include "gl/LayerFramebuffer.h"
#include "scene/SceneView.h"

#include <memory>

namespace foundation {
class Timer;
}
namespace ui {
class LayoutEntry;
}

/// Hosts one OpenGL ES 1.1 context whose colour renderbuffer takes its storage from the view's
/// layer. Every layout pass remakes the framebuffer for the view's size; every frame binds it,
/// lets the delegate draw and presents. The view knows nothing of what is drawn, and takes no
/// touches: they go to the views below it. Its delegate (GLViewDelegate) and the main screen
/// see it as a SceneView.
class GLView : public SceneView, public gl::LayerHost {
public:
    using layerClass = CAEAGLLayer;

    /// The view for a layout entry, or nullptr when no GL context can be had (the context said
    /// why in one log line). Its frame timer runs at two frames a second from here on. Layouts
    /// know it as the class "GLView" once registerApplicationClasses has run.
    static std::shared_ptr<ui::View> initWithCoder(ui::LayoutEntry& coder);
    /// As initWithCoder, but the view waits for startContext to make its context: until then
    /// it draws nothing, so the window shows what lies beneath it, and its timer does not run.
    /// For a window whose first picture need not wait for EGL's start (Mesa's driver is loaded
    /// and relocated then: tens of milliseconds).
    static std::shared_ptr<ui::View> initWaitingForContextWithCoder(ui::LayoutEntry& coder);
    /// Makes the context of a view that waits for one, starts the frame timer and asks for a
    /// layout pass, which draws the first frame. False, with a log line, when no context can be
    /// had: the view then stays empty for good. True at once for a view that has its context.
    bool startContext();
    /// Stops the frame timer and releases the context.
    ~GLView() override;

    /// Draws and presents one frame, and tells the display the view has changed; presents
    /// nothing when the delegate drew nothing new. Does nothing before the first layout pass
    /// has made a framebuffer.
    void drawView() override;
    /// Remakes the framebuffer for the view's present size and draws a frame.
    void layoutSubviews() override;
    /// Makes the framebuffer with its colour and depth renderbuffers; true when it is complete,
    /// and then the delegate has had setupView.
    bool createFramebuffer();
    void destroyFramebuffer();

    /// Frames a second: the interval becomes 1 / speed.
    void setAnimationSpeed(float speed) override;
    /// Starts the repeating frame timer at the present interval, stopping a running one first;
    /// stops it only, while the view has no context.
    void startAnimation() override;
    void stopAnimation() override;
    double animationInterval() const { return animationInterval_; }
    /// Stores the interval and restarts the timer, also when it was stopped.
    void setAnimationInterval(double seconds) override;

    GLViewDelegate* delegate() const { return delegate_; }
    void setDelegate(GLViewDelegate* delegate) override { delegate_ = delegate; }
    EAGLContext* context() const { return context_.get(); }
    void makeContextCurrent() override { EAGLContext::setCurrentContext(context_.get()); }
    double contentsScale() const override { return layer_->contentsScale(); }
    bool setDrawnScale(double pixelsPerPoint) override;
    /// The running frame timer, or nullptr.
    std::shared_ptr<foundation::Timer> animationTimer() const;

    const CAEAGLLayer& layer() const override { return *layer_; }
    bool isUserInteractionEnabled() const override { return false; }

private:
    explicit GLView(std::unique_ptr<EAGLContext> context);

    /// Does drawView's work. True when the delegate kept the last frame (it would have been
    /// repeated) and nothing was presented.
    bool drawFrame();
    /// The frame timer's tick: a frame, after which a picture at rest lets the timer idle.
    void tick();

    gl::LayerFramebuffer buffers; // backingWidth, backingHeight and the three buffer names
    double animationInterval_ = 0;
    double coarseScale_ = 0; // pixels per point of `buffers` when coarser than the layer's, else 0
    GLViewDelegate* delegate_ = nullptr;
    std::unique_ptr<EAGLContext> context_;
    std::weak_ptr<foundation::Timer> animationTimer_; // the run loop keeps it alive
    std::shared_ptr<layerClass> layer_ = std::make_shared<layerClass>();
};
