/// \file The SDL window and its event loop.
#include "backend/SdlWindow.h"

#include "backend/Keys.h"
#include "backend/ViewGeometry.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/Text.h"
#include "ui/Commands.h"
#include "ui/Label.h"
#include "ui/TextSource.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// SDL falls back on its offscreen driver when no display answers, which shows nothing; so the
// drivers of real displays are tried one by one, unless the user named one in SDL_VIDEODRIVER.
bool initVideo(std::string& problem)
{
    if (std::getenv("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        problem = foundation::format("SDL_VIDEODRIVER=%s: %s", std::getenv("SDL_VIDEODRIVER"), SDL_GetError());
        return false;
    }
    std::vector<std::string> drivers;
    if (std::getenv("DISPLAY"))
        drivers.push_back("x11");
    if (std::getenv("WAYLAND_DISPLAY"))
        drivers.push_back("wayland");
    drivers.push_back("KMSDRM");
    std::string tried;
    for (const std::string& driver : drivers) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        tried += (tried.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
    }
    problem = foundation::format("tried %s%s", tried.c_str(),
                                 std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ? "" : "; neither DISPLAY nor WAYLAND_DISPLAY is set");
    return false;
}

// The key as the panels take it, other than a character; keys held with Alt or the logo key are
// not theirs, and with Ctrl only letters are (the application's commands).
std::optional<KeyPress> keyPressOf(const SDL_Keysym& keysym)
{
    SDL_Keycode sym = keysym.sym;
    if (keysym.mod & (KMOD_ALT | KMOD_GUI))
        return std::nullopt;
    if (keysym.mod & KMOD_CTRL) {
        if (sym >= SDLK_a && sym <= SDLK_z)
            return KeyPress{Key::Character, static_cast<char32_t>(sym), false, true};
        return std::nullopt;
    }
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyPress{Key::Enter};
    case SDLK_ESCAPE:
        return KeyPress{Key::Escape};
    case SDLK_BACKSPACE:
        return KeyPress{Key::Backspace};
    case SDLK_DELETE:
        return KeyPress{Key::Delete};
    case SDLK_LEFT:
        return KeyPress{Key::Left};
    case SDLK_RIGHT:
        return KeyPress{Key::Right};
    case SDLK_UP:
        return KeyPress{Key::Up};
    case SDLK_DOWN:
        return KeyPress{Key::Down};
    case SDLK_TAB:
        return KeyPress{Key::Tab, 0, (keysym.mod & KMOD_SHIFT) != 0};
    case SDLK_PAGEUP:
        return KeyPress{Key::PageUp};
    case SDLK_PAGEDOWN:
        return KeyPress{Key::PageDown};
    case SDLK_HOME:
        return KeyPress{Key::Home};
    case SDLK_END:
        return KeyPress{Key::End};
    case SDLK_F1:
        return KeyPress{Key::F1};
    default:
        return std::nullopt; // a character comes as text, in the keyboard's own layout
    }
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
    double largest = chooseScale(points, usable.w, usable.h, std::numeric_limits<double>::infinity());
    ui::Screen::mainScreen().setScale(scale); // the GL drawable's pixels follow it
    // Untitled until the application has made its window (run).
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelLength(points.width, scale),
                                          pixelLength(points.height, scale), SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        problem = foundation::format("cannot open a window: %s", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, pixelLength(points.width, 0.5), pixelLength(points.height, 0.5));
    reportMilestone("window on screen");
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, scale, largest, std::move(keys)));
}

SdlWindow::SdlWindow(SDL_Window* window, double scale, double largestScale, KeyMap keys)
    : window_(window), startScale_(scale), largestScale_(largestScale), fit_{scale, 0, 0}, keyboard_(std::move(keys), wheels_)
{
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

void SdlWindow::openMenu(ui::Window& window, ui::Point point)
{
    menuNeedsDisplay();
    menu_.close();
    const ui::TextSource* source = textSourceOf(window);
    auto* commands = dynamic_cast<ui::CommandSource*>(window.rootViewController());
    ui::Control* field = controlAt(window, point);
    std::vector<ContextMenu::Item> items;
    auto offer = [&](std::string title, std::function<void()> run) { items.push_back({std::move(title), std::move(run)}); };
    // A field's figure and its own commands; else the screen's commands, Copy and Quit.
    if (std::string text = source && field ? source->copiedTextOf(*field) : ""; !text.empty()) {
        offer("Copy", [text] { copy(text); });
        if (std::string number = source->copiedNumberOf(*field); !number.empty())
            offer("Copy number", [number] { copy(number); });
    }
    if (commands && field)
        for (ui::Command& command : commands->commandsAt(field))
            offer(std::move(command.title), std::move(command.run));
    if (items.empty()) {
        if (commands)
            for (ui::Command& command : commands->commandsAt(nullptr))
                offer(std::move(command.title), std::move(command.run));
        if (std::string all = source ? source->copiedText() : ""; !all.empty())
            offer("Copy", [all] { copy(all); });
        offer("Quit", [this] { quit_ = true; });
    }
    menu_.open(point, std::move(items), window.bounds());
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
        case SDL_KEYDOWN:
            if (event.key.keysym.sym != SDLK_ESCAPE)
                break;
            menuNeedsDisplay();
            menu_.close();
            return;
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
            SDL_UpdateWindowSurface(window_);
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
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
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL))
            quit_ = true;
        else if (event.key.keysym.sym == SDLK_c && (event.key.keysym.mod & KMOD_CTRL))
            copyAll(window);
        else if (auto scale = scaleShortcut(event.key.keysym))
            resizeTo(*scale);
        else if (auto key = keyPressOf(event.key.keysym))
            keyboard_.press(window, *key, event.key.keysym.scancode);
        else
            typing_ = event.key.keysym.scancode; // its text follows, and its release tells its end
        break;
    case SDL_TEXTINPUT:
        // Characters as the keyboard's layout types them ("%" is Shift+5 on some, not on others);
        // other than ASCII, none is a key of the panels.
        for (const char* c = event.text.text; *c; ++c)
            if (static_cast<unsigned char>(*c) < 0x80)
                keyboard_.press(window, {Key::Character, static_cast<char32_t>(std::tolower(static_cast<unsigned char>(*c)))},
                                typing_);
        break;
    case SDL_KEYUP:
        keyboard_.release(window, event.key.keysym.scancode);
        break;
    default:
        break;
    }
}

} // namespace backend
