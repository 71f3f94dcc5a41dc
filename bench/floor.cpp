/// \file The floor of our stack, for the window benchmark: the same libraries the program stands
/// on, used as plainly as they can be. An SDL window drawn into through its surface, Cairo and
/// Pango for the texts, an EGL surfaceless OpenGL ES 1.1 context with one framebuffer for the two
/// resistors. It draws one full frame and then sits still until a mouse button is pressed; from
/// then on it draws full frames (clear, both resistors tumbling, read-back, every text, the
/// composite, the present of the whole window) 30 times a second. Ctrl+Q or closing quits.
///
/// With DIVIDER_TIMING set it logs, as the program does, when its window is on screen and when
/// its first frame is shown, and on quitting how many full frames it drew a second while it
/// spun, so that a harness can tell the floor stood as defined.
#include "scene/ResistorModel.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <SDL.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int scale = 2;
constexpr int windowWidth = 320 * scale, windowHeight = 480 * scale;
constexpr int viewX = 4 * scale, viewY = 20 * scale, viewWidth = 312 * scale, viewHeight = 426 * scale;

double seconds() { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); }

void milestone(const char* what)
{
    if (std::getenv("DIVIDER_TIMING"))
        std::fprintf(stderr, "timing: %s %.6f\n", what, seconds());
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "floor: %s\n", what);
    std::exit(1);
}

template <class F>
F resolved(const char* name)
{
    auto f = reinterpret_cast<F>(eglGetProcAddress(name));
    if (!f)
        fail(name);
    return f;
}

struct Scene {
    ResistorModel r1{1, 290, -2895}, r2{1, -240, -2895};
    std::vector<unsigned char> pixels = std::vector<unsigned char>(std::size_t(viewWidth) * viewHeight * 4);

    Scene()
    {
        // As defined, whatever the caller set: with rasteriser threads the floor costs a
        // quarter more (measured), and the ratios against it would move with the environment.
        setenv("LP_NUM_THREADS", "0", 1);
        EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
            fail("no EGL display");
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_NONE};
        EGLConfig config;
        EGLint count = 0;
        eglBindAPI(EGL_OPENGL_ES_API);
        if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
            fail("no EGL configuration");
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
        EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
            fail("no GL context");
        auto genFramebuffers = resolved<PFNGLGENFRAMEBUFFERSOESPROC>("glGenFramebuffersOES");
        auto bindFramebuffer = resolved<PFNGLBINDFRAMEBUFFEROESPROC>("glBindFramebufferOES");
        auto genRenderbuffers = resolved<PFNGLGENRENDERBUFFERSOESPROC>("glGenRenderbuffersOES");
        auto bindRenderbuffer = resolved<PFNGLBINDRENDERBUFFEROESPROC>("glBindRenderbufferOES");
        auto storage = resolved<PFNGLRENDERBUFFERSTORAGEOESPROC>("glRenderbufferStorageOES");
        auto attach = resolved<PFNGLFRAMEBUFFERRENDERBUFFEROESPROC>("glFramebufferRenderbufferOES");
        GLuint framebuffer, buffers[2];
        genFramebuffers(1, &framebuffer);
        bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
        genRenderbuffers(2, buffers);
        bindRenderbuffer(GL_RENDERBUFFER_OES, buffers[0]);
        storage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, viewWidth, viewHeight);
        attach(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, buffers[0]);
        bindRenderbuffer(GL_RENDERBUFFER_OES, buffers[1]);
        storage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT24_OES, viewWidth, viewHeight);
        attach(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, buffers[1]);

        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHT0);
        const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1}, diffuse[] = {0.9f, 0.9f, 0.9f, 1}, specular[] = {1, 1, 1, 1};
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
        glMatrixMode(GL_PROJECTION);
        const float size = 0.1286943256855011f, aspect = float(viewWidth) / viewHeight;
        glFrustumf(-size, size, -size / aspect, size / aspect, 1, 6000);
        glViewport(0, 0, viewWidth, viewHeight);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_COLOR_MATERIAL);
        glClearColor(0, 0, 0, 0.9f);
        r1.setValue(4700);
        r2.setValue(10000);
    }

    // Draws both resistors turned by `angle` and reads them back, in Cairo's byte order.
    void draw(float angle)
    {
        r1.setRotation(0, angle, 2 * angle);
        r2.setRotation(angle, angle / 2, angle / 3);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        r1.draw();
        r2.draw();
        glReadPixels(0, 0, viewWidth, viewHeight, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels.data());
    }
};

const char* const texts[] = {"Vin: 10V", "Vout: 6.803V", "Hi: 6.938V", "Lo: 6.664V", "R1: 4.7K 5%",
                             "R2: 10K 5%", "I: 680.272uA", "P: 6.803mW", "Tap a value to change it",
                             "Voltage divider"};

// One full frame into the window surface: background, the GL image, every text.
void drawFrame(cairo_surface_t* target, Scene& scene, float angle)
{
    scene.draw(angle);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, 0.075, 0.082, 0.094);
    cairo_paint(cr);
    // GL's rows run bottom-up: flip while compositing.
    cairo_surface_t* image = cairo_image_surface_create_for_data(scene.pixels.data(), CAIRO_FORMAT_ARGB32, viewWidth,
                                                                 viewHeight, viewWidth * 4);
    cairo_save(cr);
    cairo_translate(cr, viewX, viewY + viewHeight);
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 13");
    pango_font_description_set_absolute_size(font, 14 * scale * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    int y = 20 * scale;
    for (const char* text : texts) {
        pango_layout_set_text(layout, text, -1);
        cairo_move_to(cr, 10 * scale, y);
        pango_cairo_show_layout(cr, layout);
        y += 40 * scale;
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

} // namespace

int main()
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        fail(SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("divider floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                          windowHeight, SDL_WINDOW_SHOWN);
    if (!window)
        fail(SDL_GetError());
    milestone("window on screen");
    Scene scene;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        fail(SDL_GetError());
    if (surface->format->BytesPerPixel != 4) // Cairo's RGB24 is 32 bits a pixel
        fail("the window's surface is not 32 bits a pixel");
    cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                                  CAIRO_FORMAT_RGB24, surface->w, surface->h,
                                                                  surface->pitch);
    drawFrame(target, scene, 0);
    SDL_UpdateWindowSurface(window);
    milestone("first frame");

    bool spinning = false;
    const double interval = 1.0 / 30;
    double start = 0, next = 0;
    long frames = 0;
    for (;;) {
        SDL_Event event;
        bool got;
        if (spinning) {
            double wait = next - seconds();
            got = wait > 0 ? SDL_WaitEventTimeout(&event, int(wait * 1000) + 1) : SDL_PollEvent(&event);
        } else {
            got = SDL_WaitEvent(&event);
        }
        if (got) {
            if (event.type == SDL_QUIT ||
                (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL)))
                break;
            if (event.type == SDL_MOUSEBUTTONDOWN && !spinning) {
                spinning = true;
                start = next = seconds();
            }
            continue;
        }
        if (spinning && seconds() >= next) {
            drawFrame(target, scene, float(50 * (seconds() - start)));
            SDL_UpdateWindowSurface(window);
            next += interval;
            ++frames;
        }
    }
    if (spinning && std::getenv("DIVIDER_TIMING"))
        std::fprintf(stderr, "timing: spin frames a second %.2f\n", frames / (seconds() - start));
    cairo_surface_destroy(target);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
