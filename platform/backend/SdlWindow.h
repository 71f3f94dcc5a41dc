/// \file The SDL window: shows the view tree, sleeps until the next timer or input, and turns
/// mouse, touch and keys into touches and key presses.
#pragma once

#include "backend/ContextMenu.h"
#include "backend/Damage.h"
#include "backend/Keys.h"
#include "backend/AccessibilityBusHook.h"
#include "backend/Pointer.h"
#include "backend/Compositor.h"
#include "backend/Look.h"
#include "backend/ViewGeometry.h"
#include "backend/WindowMenu.h"
#include "backend/Wheels.h"
#include "backend/XConnection.h"
#include "ui/Application.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct SDL_Keysym;
typedef struct _cairo_surface cairo_surface_t;

namespace backend {

class SdlWindow : public ui::EventLoop {
public:
    /// Opens the window, before anything starts EGL, with the application's `keys`. Without a
    /// display: nullptr, and `problem` says what was tried.
    static std::unique_ptr<SdlWindow> open(KeyMap keys, std::string& problem);
    ~SdlWindow() override;

    /// Shows the application's key window until the user quits; returns 0, or 1 when the window
    /// could not be drawn into (the log says why).
    int run(ui::Application& application) override;

    /// Shows the PNG file `path` as the window's icon; one that cannot be read leaves the
    /// desktop's default icon (the log says why).
    void setIcon(const std::string& path);
    /// Served in every pass of the loop from the first frame on; not owned; nullptr for none.
    void setAccessibilityBus(AccessibilityBusHook* hook) { accessibilityBus_ = hook; }
    /// Work the first picture does not wait for (the GL context, slower to start than the rest
    /// is to draw): done once, as soon as the first picture is shown; what it changes is shown
    /// next, and that picture is the first complete frame. Logged milestones (DIVIDER_TIMING):
    /// "first 2-D frame", then "first frame".
    void setAfterFirstPicture(std::function<void(ui::Window&)> work) { afterFirstPicture_ = std::move(work); }


private:
    SdlWindow(SDL_Window* window, double scale, double largestScale, bool rendered, KeyMap keys);
    /// Around a call that may draw through SDL's renderer (on a `rendered` window): the thread's
    /// GL context as it found it, when the call returns.
    class RendererCall {
    public:
        RendererCall(SDL_Window* window, bool rendered);
        ~RendererCall();
        RendererCall(const RendererCall&) = delete;
        RendererCall& operator=(const RendererCall&) = delete;

    private:
        SDL_Window* window_; // nullptr: nothing to restore
        void* display_;
        void* context_;
    };
    /// Draws what is damaged into the window surface and presents those rectangles.
    void present(ui::Window& window);
    /// Sleeps until input comes, one of the bus hook's `files` is ready, or `seconds` have passed
    /// (infinity: until input); true with the first input in `event`.
    bool waitForInput(double seconds, SDL_Event& event, std::vector<pollfd>& files);
    /// Fits the screen to a window surface of `width` × `height` pixels: its scale and place,
    /// the damage counted at that scale, the views laid out at it.
    void fit(ui::Window& window, int width, int height);
    /// Asks for the window size that shows the screen at `scale`; the resize follows as an event.
    void resizeTo(double scale);
    /// The scale Ctrl+plus, Ctrl+minus or Ctrl+0 asks for, or none for another key.
    std::optional<double> scaleShortcut(const SDL_Keysym& keysym) const;
    void handle(const SDL_Event& event, ui::Window& window);
    ui::Point pointOf(int x, int y) const;
    /// Ctrl+C: the root view controller's text, when it offers some, onto the clipboard.
    void copyAll(ui::Window& window);
    /// A right-click at `point`: the menu of the field there, or of the window.
    void openMenu(ui::Window& window, ui::Point point);
    /// The window's own Copy and Quit, for its menus.
    WindowActions windowActions();
    /// Asks for the menu's pixels to be drawn again, before and after it changes.
    void menuNeedsDisplay();

    SDL_Window* window_;
    XConnection xConnection_{window_};
    double startScale_;   // Ctrl+0 comes back to it
    double largestScale_; // the largest step the display holds
    bool rendered_;       // SDL shows the window surface through a GL renderer of its own (Wayland)
    Fit fit_;             // where the screen stands in the window now
    Wheels wheels_;
    Keyboard keyboard_;
    ContextMenu menu_;
    Look look_{&wheels_, &menu_, &keyboard_.keys()};
    Compositor compositor_{look_};
    std::optional<Damage> damage_;
    Pointer pointer_{wheels_};
    SDL_Surface* drawnSurface_ = nullptr; // the window surface that `cairoSurface_` wraps
    cairo_surface_t* cairoSurface_ = nullptr;
    AccessibilityBusHook* accessibilityBus_ = nullptr;
    std::function<void(ui::Window&)> afterFirstPicture_; // until it is done
    int typing_ = 0; // the scancode of the key whose text comes next
    std::vector<pollfd> files_; // what the loop waits on beside X, kept so that a tick allocates nothing
    bool xTouched_ = true; // SDL's queue, X requests or X events touched since the last wait
    bool quit_ = false;
    bool failed_ = false;
};

} // namespace backend
