/// \file EAGLContext and CAEAGLLayer on EGL's surfaceless Mesa platform.
#include "EAGL.h"

#include "FramebufferOES.h"
#include "foundation/Log.h"
#include "foundation/Text.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using foundation::log;

// The pixels are stored as bytes B, G, R, A, which read as one ARGB word only when the lowest byte
// comes first.
static_assert(std::endian::native == std::endian::little,
              "the layer's image is Cairo's ARGB32 byte order only on little-endian machines");

namespace {

// Compares whole names between spaces, since a plain search would also accept a name that merely
// begins a longer one. A null list, as the queries return on failure, counts as empty.
bool hasExtension(const char* extensions, std::string_view name)
{
    std::string_view list = extensions ? extensions : "";
    for (std::size_t start = 0; start < list.size();) {
        // For the last name find gives npos, which min turns into the end of the list; start then
        // passes the end and the loop stops.
        const std::size_t end = std::min(list.find(' ', start), list.size());
        if (list.substr(start, end - start) == name)
            return true;
        start = end + 1;
    }
    return false;
}

// What lends a renderbuffer a texture's storage: an EGL image of the texture. All null where
// the display cannot make such images.
struct ImageFunctions {
    PFNEGLCREATEIMAGEKHRPROC create = nullptr;
    PFNEGLDESTROYIMAGEKHRPROC destroy = nullptr;
    PFNGLEGLIMAGETARGETRENDERBUFFERSTORAGEOESPROC storage = nullptr;
};

// The one EGL display of the process, opened when the first context is asked for.
struct Display {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    std::string failure; // why there is no display, or empty
    ImageFunctions images;
};

Display failed(std::string why) { return {EGL_NO_DISPLAY, nullptr, std::move(why), {}}; }

ImageFunctions imageFunctions(EGLDisplay display)
{
    // eglGetProcAddress may return a pointer even for a function the display does not support, so
    // the extension is asked for first.
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_gl_texture_2D_image"))
        return {};
    ImageFunctions f{reinterpret_cast<PFNEGLCREATEIMAGEKHRPROC>(eglGetProcAddress("eglCreateImageKHR")),
                     reinterpret_cast<PFNEGLDESTROYIMAGEKHRPROC>(eglGetProcAddress("eglDestroyImageKHR")),
                     reinterpret_cast<PFNGLEGLIMAGETARGETRENDERBUFFERSTORAGEOESPROC>(
                         eglGetProcAddress("glEGLImageTargetRenderbufferStorageOES"))};
    // All three or none, so a caller needs to test only `create`.
    return f.create && f.destroy && f.storage ? f : ImageFunctions{};
}

Display openDisplay()
{
    // llvmpipe spreads a frame over many threads, which for a scene this small costs more than
    // twice the CPU of drawing on the calling thread; the user's own setting wins.
    setenv("LP_NUM_THREADS", "0", 0);

    // Client extensions are asked for without a display, because this one tells whether the
    // display can be requested at all.
    if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless"))
        return failed("EGL has no surfaceless Mesa platform (EGL_MESA_platform_surfaceless)");
    const EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return failed(foundation::format("eglGetPlatformDisplay for the surfaceless platform failed "
                                         "(EGL error 0x%x)",
                                         unsigned(eglGetError())));
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor))
        return failed(foundation::format("eglInitialize on the surfaceless platform failed (EGL error 0x%x)",
                                         unsigned(eglGetError())));
    // Each eglMakeCurrent in this file passes no surface, which is an error without this
    // extension.
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
        return failed("EGL cannot make a context current without a surface (EGL_KHR_surfaceless_context)");
    // Left out, EGL_SURFACE_TYPE would default to window support, which a platform without windows
    // need not offer.
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_SURFACE_TYPE, EGL_DONT_CARE,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
        return failed("EGL has no configuration for OpenGL ES 1");
    // The result is the name of the first function found missing, or null when there is none to
    // report.
    if (const char* missing = gl::resolveFramebufferFunctions())
        return failed(std::string("EGL does not give ") + missing);
    return {display, config, "", imageFunctions(display)};
}

const Display& display()
{
    // Opened once, on first use. A failure is kept too: later calls get the same reason and do not
    // try again.
    static const Display opened = openDisplay();
    return opened;
}

// Does not own the context. setCurrentContext changes it only after EGL has agreed, and the
// destructor clears it through the same call.
EAGLContext* current = nullptr;

} // namespace

// Gives a context that is ready but not current; the caller makes it so with setCurrentContext.
// Each failure is logged with its reason and gives null.
std::unique_ptr<EAGLContext> EAGLContext::initWithAPI(EAGLRenderingAPI api)
{
    if (api != kEAGLRenderingAPIOpenGLES1) {
        log("EAGLContext: rendering API %d is not offered; only OpenGL ES 1 is", int(api));
        return nullptr;
    }
    const Display& d = display();
    if (d.display == EGL_NO_DISPLAY) {
        log("EAGLContext: no OpenGL ES 1 context: %s", d.failure.c_str());
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("EAGLContext: no OpenGL ES 1 context: eglBindAPI failed (EGL error 0x%x)", unsigned(eglGetError()));
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    const EGLContext context = eglCreateContext(d.display, d.config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        log("EAGLContext: no OpenGL ES 1 context: eglCreateContext failed (EGL error 0x%x)",
            unsigned(eglGetError()));
        return nullptr;
    }

    // The extensions can only be asked for with the context current; the caller's current
    // context is restored afterwards.
    std::string why;
    bool readsBGRA = false, storesBGRA = false;
    GLenum depthFormat = GL_DEPTH_COMPONENT16_OES;
    if (eglMakeCurrent(d.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        // The first is needed for renderbuffers as such, the second for the GL_RGBA8_OES storage
        // that renderbufferStorage falls back on.
        for (const char* required : {"GL_OES_framebuffer_object", "GL_OES_rgb8_rgba8"})
            if (!hasExtension(extensions, required))
                why = std::string("Mesa's OpenGL ES 1 lacks ") + required;
        readsBGRA = hasExtension(extensions, "GL_EXT_read_format_bgra");
        // BGRA storage pays only if the pixels can also be read in that order, hence readsBGRA
        // comes first. The rest is what storeBGRA uses: the image functions, BGRA textures and
        // images as renderbuffer storage.
        storesBGRA = readsBGRA && d.images.create && hasExtension(extensions, "GL_EXT_texture_format_BGRA8888") &&
                     hasExtension(extensions, "GL_OES_EGL_image");
        if (hasExtension(extensions, "GL_OES_depth24"))
            depthFormat = GL_DEPTH_COMPONENT24_OES;
    } else {
        why = foundation::format("the new context cannot be made current (EGL error 0x%x)", unsigned(eglGetError()));
    }
    // Calls EGL directly, since `current` and the tracked framebuffer binding never changed during
    // the probe. It must come before the destroy below, because EGL puts off destroying a context
    // that is still current.
    eglMakeCurrent(d.display, EGL_NO_SURFACE, EGL_NO_SURFACE,
                   current ? static_cast<EGLContext>(current->eglContext_) : EGL_NO_CONTEXT);
    if (!why.empty()) {
        eglDestroyContext(d.display, context);
        log("EAGLContext: no OpenGL ES 1 context: %s", why.c_str());
        return nullptr;
    }
    return std::unique_ptr<EAGLContext>(new EAGLContext(context, readsBGRA, storesBGRA, depthFormat));
}

EAGLContext::EAGLContext(void* eglContext, bool readsBGRA, bool storesBGRA, GLenum depthFormat)
    : eglContext_(eglContext), readsBGRA_(readsBGRA), storesBGRA_(storesBGRA), depthFormat_(depthFormat)
{
}

EAGLContext::~EAGLContext()
{
    // Without this, `current` and the tracked framebuffer binding would point into a dead object,
    // and EGL would keep the context alive for as long as it stayed current.
    if (current == this)
        setCurrentContext(nullptr);
    eglDestroyContext(display().display, static_cast<EGLContext>(eglContext_));
}

bool EAGLContext::setCurrentContext(EAGLContext* context)
{
    // Releasing when nothing is current succeeds at once and so does not open the display.
    if (!context && !current)
        return true;
    const EGLContext egl = context ? static_cast<EGLContext>(context->eglContext_) : EGL_NO_CONTEXT;
    // On failure `current` and the tracked binding stay as they were.
    if (!eglMakeCurrent(display().display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl)) {
        log("EAGLContext: setCurrentContext failed (EGL error 0x%x)", unsigned(eglGetError()));
        return false;
    }
    current = context;
    // The record of the bound framebuffer lives inside each context, so the tracker must be
    // pointed at the new one on every switch.
    gl::trackFramebufferBinding(context ? &context->boundFramebuffer_ : nullptr);
    return true;
}

EAGLContext* EAGLContext::currentContext() { return current; }

bool EAGLContext::isCurrentFor(const char* operation) const
{
    if (current == this)
        return true;
    log("EAGLContext: %s on a context that is not current", operation);
    return false;
}

// Gives the bound renderbuffer storage of the layer's size in pixels and remembers the pair for
// presentRenderbuffer. A positive pixelsPerPoint wins over the layer's own scale: 320 x 480 points
// at 2 make 640 x 960 pixels.
bool EAGLContext::renderbufferStorage(GLenum target, const std::shared_ptr<CAEAGLLayer>& drawable,
                                      double pixelsPerPoint)
{
    if (target != GL_RENDERBUFFER_OES) {
        log("EAGLContext: renderbufferStorage for target 0x%x; "
            "only GL_RENDERBUFFER_OES has storage from a layer",
            target);
        return false;
    }
    if (!drawable) {
        log("EAGLContext: renderbufferStorage with no layer");
        return false;
    }
    if (!isCurrentFor("renderbufferStorage"))
        return false;
    GLint renderbuffer = 0, largest = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING_OES, &renderbuffer);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_OES, &largest);
    if (renderbuffer == 0) {
        log("EAGLContext: renderbufferStorage with no renderbuffer bound");
        return false;
    }
    const double scale = pixelsPerPoint > 0 ? pixelsPerPoint : drawable->contentsScale();
    const double width = std::round(drawable->width() * scale);
    const double height = std::round(drawable->height() * scale);
    // Written as a negated range so that NaN is refused as well, and placed before the casts to
    // GLsizei, which are undefined for values out of range. A side of 0 is allowed.
    if (!(width >= 0 && width <= largest && height >= 0 && height <= largest)) {
        log("EAGLContext: renderbufferStorage: a layer of %g x %g points at scale %g would be %g x %g pixels; "
            "each side must be 0 to %d",
            drawable->width(), drawable->height(), scale, width, height, largest);
        return false;
    }
    // Stored as RGBA, every frame read back in the image's order would have its red and blue
    // swapped by Mesa, pixel by pixel.
    if (!storeBGRA(GLsizei(width), GLsizei(height)))
        glRenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_RGBA8_OES, GLsizei(width), GLsizei(height));
    GLint format = 0;
    // The format is read back because it depends on which of the two ways gave the storage;
    // presentRenderbuffer compares it later to notice a replacement.
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_INTERNAL_FORMAT_OES, &format);
    // Replaces any earlier entry for the same name. The layer is held weakly, so this record does
    // not keep it alive.
    drawables_[GLuint(renderbuffer)] = {drawable, GLsizei(width), GLsizei(height), GLenum(format)};
    return true;
}

// Makes a BGRA texture, wraps it in an EGL image and lends its storage to the bound renderbuffer.
// False tells the caller to allocate RGBA storage instead, so nothing is logged here.
bool EAGLContext::storeBGRA(GLsizei width, GLsizei height) const
{
    // An image of a texture of no size cannot be made.
    if (!storesBGRA_ || width == 0 || height == 0)
        return false;
    const Display& d = display();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
    const EGLImageKHR image =
        d.images.create(d.display, static_cast<EGLContext>(eglContext_), EGL_GL_TEXTURE_2D_KHR,
                        reinterpret_cast<EGLClientBuffer>(std::uintptr_t(texture)), nullptr);
    if (image != EGL_NO_IMAGE_KHR) {
        d.images.storage(GL_RENDERBUFFER_OES, image);
        d.images.destroy(d.display, image); // the renderbuffer holds the storage now
    }
    // The caller's binding comes back before the delete, which would otherwise reset it to 0. The
    // storage outlives the texture's name because the renderbuffer still refers to it.
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    glDeleteTextures(1, &texture);
    // GL keeps an error until it is asked for, so this one check covers both the texture's
    // allocation and the handing over of the storage.
    return image != EGL_NO_IMAGE_KHR && glGetError() == GL_NO_ERROR;
}

// Copies the bound renderbuffer into its layer's image, top row first and in BGRA order. Every
// refusal comes before the image is touched, so the layer then keeps its last frame, size and
// count.
bool EAGLContext::presentRenderbuffer(GLenum target)
{
    if (target != GL_RENDERBUFFER_OES) {
        log("EAGLContext: presentRenderbuffer for target 0x%x; only GL_RENDERBUFFER_OES can be presented",
            target);
        return false;
    }
    if (!isCurrentFor("presentRenderbuffer"))
        return false;
    GLint renderbuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING_OES, &renderbuffer);
    const auto found = drawables_.find(GLuint(renderbuffer));
    // Null covers both a renderbuffer without a record and a layer that is gone. Otherwise the
    // lock keeps the layer alive until the copy is done.
    const auto layer = found == drawables_.end() ? nullptr : found->second.layer.lock();
    if (!layer) {
        log("EAGLContext: presentRenderbuffer: renderbuffer %d has no storage from a live layer", renderbuffer);
        return false;
    }
    // A renderbuffer name can be deleted and made again, or given other storage since.
    GLint width = 0, height = 0, format = 0;
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_WIDTH_OES, &width);
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_HEIGHT_OES, &height);
    glGetRenderbufferParameterivOES(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_INTERNAL_FORMAT_OES, &format);
    if (width != found->second.width || height != found->second.height || GLenum(format) != found->second.format) {
        log("EAGLContext: presentRenderbuffer: renderbuffer %d no longer has the storage its layer gave it",
            renderbuffer);
        // With the record dropped, this name cannot be presented until renderbufferStorage is
        // called for it again.
        drawables_.erase(found);
        return false;
    }

    // Read through a framebuffer of our own, so the caller's binding is left as it is.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer);
    // Made at the first present and then reused for the life of the context.
    if (readFramebuffer_ == 0)
        glGenFramebuffersOES(1, &readFramebuffer_);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, readFramebuffer_);
    glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                 GLuint(renderbuffer));
    auto& image = layer->image_;
    const std::size_t row = std::size_t(width) * 4;
    if (image.size() != row * std::size_t(height))
        image = std::vector<std::uint8_t>(row * std::size_t(height)); // nothing kept of a larger frame
    // Rows of four-byte pixels need no padding at GL's default pack alignment of 4, so the image
    // is exactly width * 4 * height bytes: 2457600 at 640 x 960.
    glReadPixels(0, 0, width, height, readsBGRA_ ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    // Left attached, the renderbuffer would keep its storage through this framebuffer even after
    // the caller deleted it.
    glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, 0);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(framebuffer));

    // GL's rows run bottom-up; the image's run top-down. Rows move as whole copies: swapping
    // them byte by byte costs twenty times as much (1.9 ms against 0.09 ms at 640 x 960).
    const auto rowAt = [&](GLint y) { return image.data() + std::size_t(y) * row; };
    std::vector<std::uint8_t> spare(row);
    // The rows meet in the middle: with height 5, rows 0 and 4 and then 1 and 3 change places and
    // row 2 stays. With height 0, bottom starts at -1 and nothing moves.
    for (GLint top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::copy_n(rowAt(top), row, spare.data());
        std::copy_n(rowAt(bottom), row, rowAt(top));
        std::copy_n(spare.data(), row, rowAt(bottom));
    }
    // Read as R, G, B, A, each pixel needs its first and third bytes exchanged to match the
    // image's order.
    if (!readsBGRA_)
        for (std::size_t i = 0; i < image.size(); i += 4)
            std::swap(image[i], image[i + 2]);
    layer->imageWidth_ = width;
    layer->imageHeight_ = height;
    ++layer->presentCount_;
    return true;
}

// Only stores the size in points. A renderbuffer that already has storage keeps its pixels' size
// until renderbufferStorage is called again.
void CAEAGLLayer::setBounds(double width, double height)
{
    width_ = width;
    height_ = height;
}

// Takes effect at the next renderbufferStorage, and only if that call passes no positive
// pixelsPerPoint.
void CAEAGLLayer::setContentsScale(double scale) { scale_ = scale; }
