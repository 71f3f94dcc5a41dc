/// \file A GL context with a framebuffer made as the drawing view makes it.
#include "GLTestFrame.h"

#include "foundation/Log.h"
#include "gl/FramebufferOES.h"

#include <stdexcept>

std::unique_ptr<GLTestFrame> GLTestFrame::make(double width, double height, double scale, std::string& whyNot)
{
    std::string logged;
    foundation::setLogSink([&](const std::string& line) { logged += line; });
    auto context = EAGLContext::initWithAPI(kEAGLRenderingAPIOpenGLES1);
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
    glGenFramebuffersOES(1, &framebuffer_);
    glGenRenderbuffersOES(1, &colour_);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer_);
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, colour_);
    context_->renderbufferStorage(GL_RENDERBUFFER_OES, layer_);
    glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, colour_);
    GLint width = 0, height = 0;
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_WIDTH_OES, &width);
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_HEIGHT_OES, &height);
    glGenRenderbuffersOES(1, &depth_);
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, depth_);
    glRenderbufferStorageOES(GL_RENDERBUFFER_OES, context_->depthFormat(), width, height);
    glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depth_);
    status_ = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
    glViewport(0, 0, width, height);
}

void GLTestFrame::destroyFramebuffer()
{
    glDeleteFramebuffersOES(1, &framebuffer_);
    glDeleteRenderbuffersOES(1, &colour_);
    glDeleteRenderbuffersOES(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
}

bool GLTestFrame::present()
{
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, colour_);
    return context_->presentRenderbuffer(GL_RENDERBUFFER_OES);
}

std::array<std::uint8_t, 4> GLTestFrame::pixel(int x, int y) const
{
    if (x < 0 || x >= layer_->imageWidth() || y < 0 || y >= layer_->imageHeight())
        throw std::out_of_range("GLTestFrame::pixel: (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the presented image");
    const std::size_t at = (std::size_t(y) * std::size_t(layer_->imageWidth()) + std::size_t(x)) * 4;
    const std::uint8_t* p = &layer_->image()[at];
    return {p[2], p[1], p[0], p[3]};
}
