/// \file The SDL window and its event loop.
#include "backend/SdlWindow.h"

#include "backend/Keys.h"
#include "backend/ViewGeometry.h"
#include "backend/WindowMenu.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/Text.h"
#include "ui/Label.h"
#include "ui/TextSource.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <SDL.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <fstream>
#include <limits>
#include <vector>

namespace backend {

namespace {

// An event's own time, in seconds: SDL stamps each event in milliseconds when it arrives.
double secondsOf(Uint32 timestamp) { return timestamp / 1000.0; }

// With DIVIDER_TIMING set, start-up milestones go to the log as wall-clock seconds, for the
// benchmark to set against the moment it started the process.
void reportMilestone(const char* what)
{
    if (!std::getenv("DIVIDER_TIMING"))
        return;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    foundation::log("timing: %s %.6f", what, std::chrono::duration<double>(since).count());
}

// SDL 2.26's wayland driver takes the compositor's seat (its keyboard and pointer) for granted
// as it starts, and crashes where there is none (a headless compositor without input); so the
// compositor is asked first. Empty when the driver can be tried.
std::string waylandProblem()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return "no Wayland compositor answers";
    bool seat = false;
    static const wl_registry_listener listener{
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, wl_seat_interface.name) == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &seat);
    bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered)
        return "the Wayland compositor does not answer";
    return seat ? "" : "the Wayland compositor offers no seat (keyboard or pointer)";
}

bool startDriver(const std::string& driver, std::string& problem)
{
    if (driver == "wayland" && !(problem = waylandProblem()).empty())
        return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        return true;
    problem = SDL_GetError();
    return false;
}

// SDL falls back on its offscreen driver when no display answers, which shows nothing; so the
// drivers of real displays are tried one by one, unless the user named one in SDL_VIDEODRIVER.
// A Wayland compositor comes first (most desktops run one, X11 programs through Xwayland).
bool initVideo(std::string& problem)
{
    if (const char* named = std::getenv("SDL_VIDEODRIVER")) {
        std::string why;
        if (startDriver(named, why))
            return true;
        problem = foundation::format("SDL_VIDEODRIVER=%s: %s", named, why.c_str());
        return false;
    }
    std::vector<std::string> drivers;
    if (std::getenv("WAYLAND_DISPLAY"))
        drivers.push_back("wayland");
    if (std::getenv("DISPLAY"))
        drivers.push_back("x11");
    drivers.push_back("KMSDRM");
    std::string tried;
    for (const std::string& driver : drivers) {
        std::string why;
        if (startDriver(driver, why))
            return true;
        tried += (tried.empty() ? "" : "; ") + driver + ": " + why;
    }
    problem = foundation::format("tried %s%s", tried.c_str(),
                                 std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ? "" : "; neither DISPLAY nor WAYLAND_DISPLAY is set");
    return false;
}

// The clipboard, through SDL: it serves X11 and Wayland alike.
void copy(const std::string& text)
{
    if (!text.empty() && SDL_SetClipboardText(text.c_str()) != 0)
        foundation::log("cannot copy to the clipboard: %s", SDL_GetError());
}

const ui::TextSource* textSourceOf(ui::Window& window)
{
    return dynamic_cast<const ui::TextSource*>(window.rootViewController());
}

void writeLabels(const ui::View& view, std::ofstream& out)
{
    if (auto* label = dynamic_cast<const ui::Label*>(&view); label && !view.name().empty())
        out << view.name() << '\t' << label->text() << '\n';
    for (auto& subview : view.subviews())
        writeLabels(*subview, out);
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(KeyMap keys, std::string& problem)
{
    // Pango reads fontconfig's configuration on a thread of its own once its font map is made:
    // made first, that overlaps SDL's start, which the first text would otherwise wait behind.
    pango_cairo_font_map_get_default();
    // SDL's accelerated window framebuffer would make a GL context of its own beside ours.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    std::string tried;
    if (!initVideo(tried)) {
        problem = "cannot open a window: no display (" + tried +
                  "). divider-driver runs the program without a display.";
        SDL_Quit();
        return nullptr;
    }
    // Wayland gives SDL no window surface of its own: it shows one through a GL renderer, a
    // texture streamed each frame; OpenGL ES keeps the thread's EGL API the GL view's.
    bool rendered = std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0;
    if (rendered)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "opengles2");
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = {0, 0, 640, 960};
    // How dense the display is, as SDL tells it (SDL_GetDisplayDPI: on X11 from the monitor's
    // size in millimetres that XRandR reports). Where SDL cannot tell, as under Xvfb, the display
    // counts as a plain one of 96 dots an inch.
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0)
        dpi = 0;
    ui::Size points = ui::Screen::mainScreen().bounds().size();
    double scale = chooseScale(points, usable.w, usable.h, dpi);
    // Untitled until the application has made its window (run). On Wayland SDL reports the
    // compositor's scale, the window's pixels to its size, only to a window that allows it.
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (rendered ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelLength(points.width, scale),
                                          pixelLength(points.height, scale), flags);
    if (!window) {
        problem = foundation::format("cannot open a window: %s", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    double compositorScale = 1;
    if (rendered) {
        int width = 0, pixels = 0;
        SDL_GetWindowSize(window, &width, nullptr);
        SDL_GetWindowSizeInPixels(window, &pixels, nullptr);
        compositorScale = width > 0 && pixels > width ? double(pixels) / width : 1;
    }
    if (compositorScale > 1) {
        // The compositor enlarges the window by its scale, which stands for the display's density
        // (SDL's figure for it counts the output's pixels): the window's size is chosen in the
        // compositor's units, as is the room the display has for it. SDL 2.26 shows the window
        // surface at that size, and its renderer enlarges it with the rest.
        usable.w = int(usable.w / compositorScale);
        usable.h = int(usable.h / compositorScale);
        scale = chooseScale(points, usable.w, usable.h, 0);
        SDL_SetWindowSize(window, pixelLength(points.width, scale), pixelLength(points.height, scale));
    }
    double largest = chooseScale(points, usable.w, usable.h, std::numeric_limits<double>::infinity());
    ui::Screen::mainScreen().setScale(scale); // the GL drawable's pixels follow it
    foundation::log("window: SDL's %s video driver, the compositor's scale %g, the screen's %g",
                    SDL_GetCurrentVideoDriver(), compositorScale, scale);
    SDL_SetWindowMinimumSize(window, pixelLength(points.width, 0.5), pixelLength(points.height, 0.5));
    // Beyond the largest scale a window would add only background, and its surface's memory.
    SDL_SetWindowMaximumSize(window, pixelLength(points.width, largestScaleStep), pixelLength(points.height, largestScaleStep));
    reportMilestone("window on screen");
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, scale, largest, rendered, std::move(keys)));
}

SdlWindow::SdlWindow(SDL_Window* window, double scale, double largestScale, bool rendered, KeyMap keys)
    : window_(window), startScale_(scale), largestScale_(largestScale), rendered_(rendered), fit_{scale, 0, 0},
      keyboard_(std::move(keys), wheels_)
{
}

// SDL's renderer makes its own context current on this thread, and takes it to be current as
// long as SDL's own record says so; the GL view's is made current again after each call into
// it, and SDL's record cleared, so that each side makes its own current when it draws.
SdlWindow::RendererCall::RendererCall(SDL_Window* window, bool rendered)
    : window_(rendered ? window : nullptr), display_(rendered ? eglGetCurrentDisplay() : nullptr),
      context_(rendered ? eglGetCurrentContext() : nullptr)
{
}

SdlWindow::RendererCall::~RendererCall()
{
    if (!window_)
        return;
    SDL_GL_MakeCurrent(window_, nullptr);
    if (display_ != EGL_NO_DISPLAY)
        eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_));
}

SdlWindow::~SdlWindow()
{
    if (cairoSurface_)
        cairo_surface_destroy(cairoSurface_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlWindow::setIcon(const std::string& path)
{
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        foundation::log("no window icon: %s: %s", path.c_str(), cairo_status_to_string(cairo_surface_status(image)));
        cairo_surface_destroy(image);
        return;
    }
    // Both keep a pixel as one native 32-bit word, alpha (or nothing) in the top byte, then red,
    // green and blue; but Cairo keeps colour multiplied by alpha, and SDL expects it straight.
    cairo_format_t format = cairo_image_surface_get_format(image);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        foundation::log("no window icon: %s is not an 8-bit RGB or RGBA image", path.c_str());
        cairo_surface_destroy(image);
        return;
    }
    int width = cairo_image_surface_get_width(image);
    int height = cairo_image_surface_get_height(image);
    int stride = cairo_image_surface_get_stride(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; format == CAIRO_FORMAT_ARGB32 && y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t alpha = row[x] >> 24;
            if (alpha == 0 || alpha == 255)
                continue;
            auto straight = [&](int shift) {
                return std::min(255u, (((row[x] >> shift) & 0xffu) * 255 + alpha / 2) / alpha) << shift;
            };
            row[x] = (alpha << 24) | straight(16) | straight(8) | straight(0);
        }
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        data, width, height, 32, stride, format == CAIRO_FORMAT_ARGB32 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    } else {
        foundation::log("no window icon: %s", SDL_GetError());
    }
    cairo_surface_destroy(image);
}

int SdlWindow::run(ui::Application& application)
{
    ui::Window* window = application.keyWindow();
    if (!window) {
        foundation::alert("the application made no window to show");
        return 1;
    }
    SDL_SetWindowTitle(window_, window->title().c_str());
    wheels_.setWindow(window);
    addMenuButton(*window, [this, window] {
        menuNeedsDisplay();
        openUnderMenuButton(menu_, *window, windowActions());
        menuNeedsDisplay();
    });
    damage_.emplace(window->bounds().size(), startScale_);
    damage_->observe(*window);
    damage_->addEverything();
    bool firstFrame = true;
    foundation::RunLoop& loop = foundation::RunLoop::main();
    while (!quit_) {
        window->layoutIfNeeded();
        if (!damage_->empty()) {
            present(*window);
            if (failed_)
                break;
            if (firstFrame && afterFirstPicture_) {
                reportMilestone("first 2-D frame");
                std::exchange(afterFirstPicture_, nullptr)(*window);
                window->layoutIfNeeded();
                if (!damage_->empty())
                    present(*window); // what the work changed, before any input
                if (failed_)
                    break;
            }
            if (firstFrame)
                reportMilestone("first frame");
            firstFrame = false;
        }
        if (accessibilityBus_ && !firstFrame && damage_->takeHeard()) {
            int x = 0, y = 0;
            SDL_GetWindowPosition(window_, &x, &y);
            // The screen stands inside the window where the fit put it, not at its corner.
            accessibilityBus_->viewsChanged(*window, {static_cast<double>(x + fit_.x), static_cast<double>(y + fit_.y)});
        }
        // Sleep until the next timer is due or input arrives, whichever comes first. Idle timers
        // (a frame timer over a still scene) do not wake the process.
        double wait = loop.nextWakeDate() - foundation::clock().now();
        std::vector<pollfd>& files = files_;
        files.clear();
        if (accessibilityBus_)
            accessibilityBus_->prepareToWait(files, wait);
        SDL_Event event;
        bool got = waitForInput(wait, event, files);
        // Whatever ended the wait may change what the idle timers' next ticks do; and their
        // skipped ticks catch up first, as on a loop that woke for every one.
        loop.wakeIdleTimers();
        for (; got && !quit_; got = SDL_PollEvent(&event)) {
            try {
                handle(event, *window);
            } catch (const ui::LayoutError& error) {
                // A panel whose layout cannot be loaded does not open; the main screen goes on.
                foundation::alert("%s", error.what());
            }
        }
        if (accessibilityBus_)
            accessibilityBus_->dispatch(files);
        loop.fireDueTimers();
    }
    if (const char* folder = std::getenv("DIVIDER_DUMP")) {
        // For the window test: what the labels say and what the window showed at the end.
        std::ofstream labels(std::string(folder) + "/labels.txt");
        writeLabels(*window, labels);
        if (cairoSurface_)
            cairo_surface_write_to_png(cairoSurface_, (std::string(folder) + "/screen.png").c_str());
    }
    damage_.reset();
    return failed_ ? 1 : 0;
}

void SdlWindow::present(ui::Window& window)
{
    RendererCall call(window_, rendered_);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        foundation::alert("cannot draw into the window: %s", SDL_GetError());
        failed_ = true;
        return;
    }
    bool fresh = surface != drawnSurface_;
    if (fresh) {
        // A new window surface, at start or after a resize, holds nothing yet: wrap it, fit the
        // screen to it and draw all of it.
        if (cairoSurface_)
            cairo_surface_destroy(cairoSurface_);
        Uint32 format = surface->format->format;
        if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
            foundation::alert("cannot draw into a window surface of format %s", SDL_GetPixelFormatName(format));
            failed_ = true;
            cairoSurface_ = nullptr;
            return;
        }
        // Both formats are Cairo's 32-bit pixels in native byte order; the alpha byte is unused.
        cairoSurface_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                            CAIRO_FORMAT_RGB24, surface->w, surface->h, surface->pitch);
        drawnSurface_ = surface;
        fit(window, surface->w, surface->h);
        cairo_t* cr = cairo_create(cairoSurface_);
        fillBackground(cr, surface->w, surface->h); // where the screen does not reach
        cairo_destroy(cr);
    }
    std::vector<SDL_Rect> shown;
    for (const PixelRect& r : compositor_.redraw(cairoSurface_, window, fit_, *damage_))
        shown.push_back({r.x, r.y, r.width, r.height});
    if (fresh)
        SDL_UpdateWindowSurface(window_);
    else
        SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
    xTouched_ = true;
}

void SdlWindow::fit(ui::Window& window, int width, int height)
{
    fit_ = fitScreen(window.bounds().size(), width, height);
    // Damage counts the screen's pixels at its scale: a new scale needs a new count of them.
    damage_.emplace(window.bounds().size(), fit_.scale);
    damage_->observe(window);
    if (fit_.scale != ui::Screen::mainScreen().scale()) {
        rescale(window, fit_.scale);
        window.layoutIfNeeded();
    }
    damage_->addEverything();
}

void SdlWindow::resizeTo(double scale)
{
    ui::Size points = ui::Screen::mainScreen().bounds().size();
    SDL_SetWindowSize(window_, pixelLength(points.width, scale), pixelLength(points.height, scale));
}

bool SdlWindow::waitForInput(double seconds, SDL_Event& event, std::vector<pollfd>& files)
{
    if (!xConnection_.usable() && !files.empty())
        seconds = std::min(seconds, 0.02); // the bus's files cannot be waited on here: look often
    int milliseconds = std::isinf(seconds) ? -1 : static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 3600.0) * 1000));
    if (!xConnection_.usable())
        return milliseconds < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, milliseconds);
    // A wait that follows a wait with nothing between (a timer tick that presented nothing)
    // touches neither SDL's queue nor Xlib: the queue was left empty, nothing was asked of the
    // server, and every library touched would cost the tick its cache and page misses.
    bool touched = std::exchange(xTouched_, false);
    if (touched && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        return xTouched_ = true; // what is handled may make requests (a present on exposure)
    if (!xConnection_.waitForInput(milliseconds, touched, files))
        return false;
    SDL_PumpEvents();
    xTouched_ = true;
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

ui::Point SdlWindow::pointOf(int x, int y) const
{
    return {(x - fit_.x) / fit_.scale, (y - fit_.y) / fit_.scale};
}

std::optional<double> SdlWindow::scaleShortcut(const SDL_Keysym& keysym) const
{
    if (!(keysym.mod & KMOD_CTRL))
        return std::nullopt;
    switch (keysym.sym) {
    case SDLK_PLUS:
    case SDLK_EQUALS: // the plus key's own, unshifted
    case SDLK_KP_PLUS:
        return stepScale(fit_.scale, 1, largestScale_);
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return stepScale(fit_.scale, -1, largestScale_);
    case SDLK_0:
    case SDLK_KP_0:
        return startScale_;
    default:
        return std::nullopt;
    }
}

void SdlWindow::copyAll(ui::Window& window)
{
    if (const ui::TextSource* source = textSourceOf(window))
        copy(source->copiedText());
}

void SdlWindow::menuNeedsDisplay()
{
    if (menu_.isOpen())
        damage_->add(menu_.frame());
}

WindowActions SdlWindow::windowActions()
{
    return {copy, [this] { quit_ = true; }};
}

void SdlWindow::openMenu(ui::Window& window, ui::Point point)
{
    menuNeedsDisplay();
    menu_.open(point, menuItems(window, controlAt(window, point), windowActions()), window.bounds());
    menuNeedsDisplay();
}

void SdlWindow::handle(const SDL_Event& event, ui::Window& window)
{
    // An open menu takes the pointer and Escape: a click elsewhere only closes it.
    if (menu_.isOpen()) {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && menu_.itemAt(pointOf(event.button.x, event.button.y)) >= 0)
                return;
            if (event.button.button == SDL_BUTTON_RIGHT)
                break;
            menuNeedsDisplay();
            menu_.close();
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                menuNeedsDisplay();
                menu_.choose(menu_.itemAt(pointOf(event.button.x, event.button.y)));
            }
            return;
        case SDL_MOUSEMOTION:
            if (menu_.light(pointOf(event.motion.x, event.motion.y)))
                menuNeedsDisplay();
            return;
        case SDL_KEYDOWN: {
            const ui::Rect shown = menu_.frame();
            std::optional<KeyPress> key = keyPressOf({event.key.keysym.sym, event.key.keysym.mod});
            if (!key || !menu_.press(*key))
                break;
            damage_->add(shown);
            return;
        }
        default:
            break;
        }
    }
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            RendererCall call(window_, rendered_);
            SDL_UpdateWindowSurface(window_);
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Made larger than it asked to grow (as where no window manager keeps to that), the
            // window would have a surface of that size: SDL asks it back to the largest.
            int largestWidth = 0;
            int largestHeight = 0;
            SDL_GetWindowMaximumSize(window_, &largestWidth, &largestHeight);
            if (event.window.data1 > largestWidth || event.window.data2 > largestHeight)
                SDL_SetWindowSize(window_, event.window.data1, event.window.data2);
            // The next present takes the new surface and fits the screen to it.
            drawnSurface_ = nullptr;
            menu_.close();
            damage_->addEverything();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            if (accessibilityBus_)
                accessibilityBus_->windowFocusChanged(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        } else if (event.window.event == SDL_WINDOWEVENT_MOVED) {
            if (accessibilityBus_) // the views stay as they are, so nothing else would tell where they went
                accessibilityBus_->windowMoved({static_cast<double>(event.window.data1 + fit_.x),
                                     static_cast<double>(event.window.data2 + fit_.y)});
        }
        break;
    // Touches arrive as mouse events too (SDL's default), so the mouse path serves both.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            pointer_.press(window, pointOf(event.button.x, event.button.y), secondsOf(event.button.timestamp));
        else if (event.button.button == SDL_BUTTON_RIGHT)
            openMenu(window, pointOf(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.state & SDL_BUTTON_LMASK)
            pointer_.move(pointOf(event.motion.x, event.motion.y), secondsOf(event.motion.timestamp));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            pointer_.release(window, pointOf(event.button.x, event.button.y), secondsOf(event.button.timestamp));
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        pointer_.scroll(window, pointOf(x, y), notches);
        break;
    }
    case SDL_KEYDOWN: {
        constexpr KeyPress quit{Key::Character, U'q', false, true};
        constexpr KeyPress copyResult{Key::Character, U'c', false, true};
        std::optional<KeyPress> key = keyPressOf({event.key.keysym.sym, event.key.keysym.mod});
        if (key == quit)
            quit_ = true;
        else if (key == copyResult)
            copyAll(window);
        else if (auto scale = scaleShortcut(event.key.keysym))
            resizeTo(*scale);
        else if (key)
            keyboard_.press(window, *key, event.key.keysym.scancode);
        else
            typing_ = event.key.keysym.scancode; // its text follows, and its release tells its end
        break;
    }
    case SDL_TEXTINPUT:
        // Characters as the keyboard's layout types them ("%" is Shift+5 on some, not on others);
        // other than ASCII, none is a key of the panels.
        for (const char* c = event.text.text; *c; ++c)
            if (static_cast<unsigned char>(*c) < 0x80)
                keyboard_.press(window, *keyPressOf({.text = *c}), typing_);
        break;
    case SDL_KEYUP:
        keyboard_.release(window, event.key.keysym.scancode);
        break;
    default:
        break;
    }
}

} // namespace backend
