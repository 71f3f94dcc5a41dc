/// \file A framebuffer whose colour renderbuffer takes its storage from a layer, with a depth renderbuffer.
#pragma once

#include "gl/EAGL.h"

#include <memory>

namespace gl {

/// The names of one such framebuffer and its renderbuffers (0 when there is none), and the
/// colour renderbuffer's size in pixels, read back after its storage was made.
struct LayerFramebuffer {
    GLint backingWidth = 0;
    GLint backingHeight = 0;
    GLuint viewRenderbuffer = 0;
    GLuint viewFramebuffer = 0;
    GLuint depthRenderbuffer = 0;
};

/// Makes `buffers`: the framebuffer, its colour renderbuffer with the storage `context` gives it
/// from `layer`, and a depth renderbuffer of the same size, the deepest the context offers.
/// `context` must be current. Leaves the framebuffer bound and answers its status.
/// `pixelsPerPoint`, when given, stands for the layer's scale (see renderbufferStorage).
GLenum createLayerFramebuffer(EAGLContext& context, const std::shared_ptr<CAEAGLLayer>& layer,
                              LayerFramebuffer& buffers, double pixelsPerPoint = 0);

/// Deletes the framebuffer and its colour renderbuffer, and the depth renderbuffer when there is
/// one; every name is 0 afterwards.
void destroyLayerFramebuffer(LayerFramebuffer& buffers);

} // namespace gl
