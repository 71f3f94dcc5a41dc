/// \file Making and deleting a framebuffer drawn into a layer.
#include "gl/LayerFramebuffer.h"

#include "gl/FramebufferOES.h"

namespace gl {

// Builds a framebuffer that draws into a layer, and takes it down again. Colour comes first: its
// storage gets its size from the layer, and the size read back then shapes the depth storage.
// Storage and size calls act on whichever renderbuffer is bound, so each bind must come before
// them.
GLenum createLayerFramebuffer(EAGLContext& context, const std::shared_ptr<CAEAGLLayer>& layer,
                              LayerFramebuffer& buffers, double pixelsPerPoint)
{
    glGenFramebuffersOES(1, &buffers.viewFramebuffer);
    glGenRenderbuffersOES(1, &buffers.viewRenderbuffer);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, buffers.viewFramebuffer);
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, buffers.viewRenderbuffer);
    context.renderbufferStorage(GL_RENDERBUFFER_OES, layer, pixelsPerPoint);
    glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                 buffers.viewRenderbuffer);
    // Asking GL spares repeating the context's rounding here. Depth must have exactly this size,
    // as OES framebuffers are incomplete when their attachments differ in size.
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_WIDTH_OES, &buffers.backingWidth);
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_HEIGHT_OES, &buffers.backingHeight);

    glGenRenderbuffersOES(1, &buffers.depthRenderbuffer);
    glBindRenderbufferOES(GL_RENDERBUFFER_OES, buffers.depthRenderbuffer);
    glRenderbufferStorageOES(GL_RENDERBUFFER_OES, context.depthFormat(), buffers.backingWidth, buffers.backingHeight);
    glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                 buffers.depthRenderbuffer);
    return glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
}

void destroyLayerFramebuffer(LayerFramebuffer& buffers)
{
    // GL ignores the name 0 when deleting, so a second call on the same buffers does nothing.
    glDeleteFramebuffersOES(1, &buffers.viewFramebuffer);
    buffers.viewFramebuffer = 0;
    glDeleteRenderbuffersOES(1, &buffers.viewRenderbuffer);
    buffers.viewRenderbuffer = 0;
    if (buffers.depthRenderbuffer) {
        glDeleteRenderbuffersOES(1, &buffers.depthRenderbuffer);
        buffers.depthRenderbuffer = 0;
    }
}

} // namespace gl
