/// \file A GL context with a framebuffer made as the drawing view makes it.
#include "GLTestFrame.h"

#include "foundation/Log.h"
#include "gl/FramebufferOES.h"
#include "gl/LayerFramebuffer.h"

#include <stdexcept>

// Builds a current GL context whose framebuffer takes its storage from a layer, and reads
// presented pixels back. The layer gets its size and scale before the framebuffer is made from it.
// After drawing, present() has to run before pixel(), which reads the layer's image and not the
// framebuffer.
std::unique_ptr<GLTestFrame> GLTestFrame::make(double width, double height, double scale, std::string& whyNot)
{
    std::string logged;
    foundation::setLogSink([&](const std::string& line) { logged += line; });
    auto context = EAGLContext::initWithAPI(kEAGLRenderingAPIOpenGLES1);
    // The sink holds a reference to the local `logged`, so it is replaced before any return.
    foundation::setLogSink({});
    if (!context || !EAGLContext::setCurrentContext(context.get())) {
        whyNot = logged;
        return nullptr;
    }
    std::unique_ptr<GLTestFrame> frame(new GLTestFrame);
    frame->context_ = std::move(context);
    frame->layer_->setBounds(width, height);
    frame->layer_->setContentsScale(scale);

    frame->createFramebuffer();
    return frame;
}

GLTestFrame::~GLTestFrame()
{
    // GL deletes act on the current context, so this comes before the context is released.
    destroyFramebuffer();
    EAGLContext::setCurrentContext(nullptr);
}

void GLTestFrame::rebuild()
{
    destroyFramebuffer();
    createFramebuffer();
}

void GLTestFrame::createFramebuffer()
{
    status_ = gl::createLayerFramebuffer(*context_, layer_, buffers_);
    glViewport(0, 0, buffers_.backingWidth, buffers_.backingHeight);
}

void GLTestFrame::destroyFramebuffer() { gl::destroyLayerFramebuffer(buffers_); }

bool GLTestFrame::present()
{
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, buffers_.viewRenderbuffer);
    return context_->presentRenderbuffer(GL_RENDERBUFFER_OES);
}

std::array<std::uint8_t, 4> GLTestFrame::pixel(int x, int y) const
{
    if (x < 0 || x >= layer_->imageWidth() || y < 0 || y >= layer_->imageHeight())
        throw std::out_of_range("GLTestFrame::pixel: (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the presented image");
    // Rows are packed, four bytes a pixel: (5, 2) in an image 320 wide starts at (2 * 320 + 5) * 4
    // = 2580.
    const std::size_t at = (std::size_t(y) * std::size_t(layer_->imageWidth()) + std::size_t(x)) * 4;
    const std::uint8_t* p = &layer_->image()[at];
    // The image stores blue first, so bytes 0 and 2 trade places.
    return {p[2], p[1], p[0], p[3]};
}
