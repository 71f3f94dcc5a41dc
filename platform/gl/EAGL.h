/// \file The GL context and its drawable layer (EAGLContext, CAEAGLLayer) on EGL with Mesa, offscreen.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

enum EAGLRenderingAPI {
    kEAGLRenderingAPIOpenGLES1 = 1,
    kEAGLRenderingAPIOpenGLES2 = 2,
    kEAGLRenderingAPIOpenGLES3 = 3,
};

/// A drawable for a GL context: a size in points, a scale in pixels per point, and the image of
/// the last presented frame, which the compositor draws.
///
/// The colour storage a context gives it is 8 bits a channel (RGBA, or BGRA where the context can)
/// and keeps its contents after presenting.
class CAEAGLLayer {
public:
    void setBounds(double width, double height);
    void setContentsScale(double scale);
    double width() const { return width_; }
    double height() const { return height_; }
    double contentsScale() const { return scale_; }

    /// The last presented frame, imageWidth() × imageHeight() pixels, rows from the top down,
    /// 4 bytes a pixel in the order B, G, R, A: Cairo's CAIRO_FORMAT_ARGB32 on a little-endian
    /// machine. Colour and alpha are as GL wrote them, so premultiplied when the drawing was
    /// (an opaque drawing on a clear colour of black with any alpha is). Empty before the first
    /// present.
    const std::vector<std::uint8_t>& image() const { return image_; }
    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    /// Goes up by one at every present: keep it to tell later whether the image has changed.
    std::uint64_t presentCount() const { return presentCount_; }

private:
    friend class EAGLContext;

    double width_ = 0, height_ = 0, scale_ = 1;
    std::vector<std::uint8_t> image_;
    int imageWidth_ = 0, imageHeight_ = 0;
    std::uint64_t presentCount_ = 0;
};

/// An OpenGL ES 1.1 context rendering with Mesa's llvmpipe: no display, no GPU. Colour
/// renderbuffers take their storage from a layer and are presented by copying their pixels
/// into the layer's image. Every failure writes one log line that says what and where.
class EAGLContext {
public:
    /// A context for `api`, or none, with one log line saying why, when EGL and Mesa cannot give
    /// one. Only OpenGL ES 1 is offered. The new context is not made current.
    static std::unique_ptr<EAGLContext> initWithAPI(EAGLRenderingAPI api);
    /// Makes no context current first if this one is.
    ~EAGLContext();
    EAGLContext(const EAGLContext&) = delete;
    EAGLContext& operator=(const EAGLContext&) = delete;

    /// Makes `context` (or no context, for nullptr) current on this thread; true when it did.
    static bool setCurrentContext(EAGLContext* context);
    static EAGLContext* currentContext();

    /// Gives the bound renderbuffer (`target` GL_RENDERBUFFER_OES) 8-bit colour storage of the
    /// layer's size in pixels, points times scale rounded to the nearest; the renderbuffer
    /// presents into that layer from now on. The context must be current. `pixelsPerPoint`,
    /// when given, stands for the layer's scale: a coarser frame, which the layer stretches.
    /// Where the context can, the storage keeps its bytes in the image's order (B, G, R, A), so
    /// presenting them is a plain copy.
    bool renderbufferStorage(GLenum target, const std::shared_ptr<CAEAGLLayer>& drawable,
                             double pixelsPerPoint = 0);
    /// Copies the bound renderbuffer (`target` GL_RENDERBUFFER_OES) into its layer's image and
    /// counts a present there. The context must be current; the bound framebuffer is unchanged.
    bool presentRenderbuffer(GLenum target);

    /// The deepest depth renderbuffer format the context offers: GL_DEPTH_COMPONENT24_OES where
    /// GL_OES_depth24 is there, else GL_DEPTH_COMPONENT16_OES. Sixteen bits are too coarse for
    /// a scene 2895 units away under a near plane of 1: a depth step spans about 128 units,
    /// more than a resistor is thick, and back faces show through the front ones.
    GLenum depthFormat() const { return depthFormat_; }

private:
    struct Drawable {
        std::weak_ptr<CAEAGLLayer> layer;
        GLsizei width, height;
        GLenum format; // the storage's internal format, as GL reports it
    };

    EAGLContext(void* eglContext, bool readsBGRA, bool storesBGRA, GLenum depthFormat);
    /// Gives the bound renderbuffer BGRA storage, lent by an EGL image of a texture; false
    /// where it cannot, and the storage is then as it was.
    bool storeBGRA(GLsizei width, GLsizei height) const;
    bool isCurrentFor(const char* operation) const;

    void* eglContext_;
    bool readsBGRA_;
    bool storesBGRA_;
    GLenum depthFormat_;
    std::map<GLuint, Drawable> drawables_; // by renderbuffer name
    GLuint readFramebuffer_ = 0;
    GLuint boundFramebuffer_ = 0; // a new context binds 0
};

namespace gl {

/// A view whose pixels are the image of a CAEAGLLayer: the compositor draws that image, with its
/// alpha, over whatever lies behind the view.
class LayerHost {
public:
    virtual const CAEAGLLayer& layer() const = 0;

protected:
    ~LayerHost() = default;
};

} // namespace gl
