/// \file A GL context with a framebuffer made as the drawing view makes it, for render tests.
#pragma once

#include "gl/EAGL.h"
#include "gl/LayerFramebuffer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

/// A current context and a framebuffer whose colour renderbuffer takes its storage from a layer
/// and whose depth renderbuffer is the deepest the context offers; the framebuffer is left bound.
class GLTestFrame {
public:
    /// The frame for a layer of `width` × `height` points at `scale`, or none when no context
    /// can be had; `whyNot` then holds the log line that said why.
    static std::unique_ptr<GLTestFrame> make(double width, double height, double scale, std::string& whyNot);
    ~GLTestFrame();

    /// Deletes the framebuffer and its renderbuffers and makes them again for the layer's
    /// present size, as a layout pass of the drawing view does.
    void rebuild();
    /// The framebuffer's status after it was made.
    GLenum status() const { return status_; }
    /// Binds the colour renderbuffer and presents it, as the drawing view does.
    bool present();

    EAGLContext& context() { return *context_; }
    const std::shared_ptr<CAEAGLLayer>& layer() const { return layer_; }
    GLuint colourRenderbuffer() const { return buffers_.viewRenderbuffer; }

    /// R, G, B, A of the presented pixel in column x of row y, rows counted from the top.
    std::array<std::uint8_t, 4> pixel(int x, int y) const;

private:
    void createFramebuffer();
    void destroyFramebuffer();

    std::unique_ptr<EAGLContext> context_;
    std::shared_ptr<CAEAGLLayer> layer_ = std::make_shared<CAEAGLLayer>();
    gl::LayerFramebuffer buffers_;
    GLenum status_ = 0;
};
