// The window's event loop in this process, on SDL's display-less dummy video driver.
#include "app/KeyMap.h"
#include "app/TarvelleAppDelegate.h"
#include "app/tests/DamagedTree.h"
#include "backend/SdlWindow.h"
#include "foundation/Log.h"
#include "ui/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Queues SDL events computed from the launched window, then runs the real window's loop on them.
class Scripted : public ui::EventLoop {
public:
    Scripted(backend::SdlWindow& window, std::function<void(ui::Window&)> script, std::function<void(ui::Window&)> check)
        : window_(window), script_(std::move(script)), check_(std::move(check))
    {
    }
    int run(ui::Application& application) override
    {
        script_(*application.keyWindow());
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        int status = window_.run(application);
        check_(*application.keyWindow());
        return status;
    }

private:
    backend::SdlWindow& window_;
    std::function<void(ui::Window&)> script_, check_;
};

// A left click in the middle of the view named `name`, in the window's pixels.
void click(ui::Window& window, const std::string& name)
{
    ui::View* view = window.topmostViewNamed(name);
    ASSERT_NE(view, nullptr) << name;
    ui::Rect r = view->convertRectToRoot(view->bounds());
    const double scale = ui::Screen::mainScreen().scale(); // the window is made at the screen's size
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>((r.x + r.width / 2) * scale);
        event.button.y = static_cast<int>((r.y + r.height / 2) * scale);
        SDL_PushEvent(&event);
    }
}

} // namespace

TEST(WindowLoop, APanelWhoseLayoutCannotBeLoadedIsOneLogLineAndTheMainScreenGoesOn)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DamagedTree tree("layouts/KeypadController.plist", "not a layout");
    auto& bundle = foundation::Bundle::mainBundle();
    const std::string saved = bundle.resourcePath();
    bundle.setResourcePath(tree.resources().string());
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& line) {
        // The scene's own line at every layout pass, and the window's as it opens.
        if (!line.starts_with("Size:") && !line.starts_with("window:"))
            lines.push_back(line);
    });

    std::string problem;
    std::unique_ptr<backend::SdlWindow> window = backend::SdlWindow::open(dividerKeys(), problem);
    ASSERT_NE(window, nullptr) << problem;
    bool pickerOpen = false;
    Scripted loop(
        *window,
        [](ui::Window& w) {
            click(w, "vInLabel");
            click(w, "r1_value");
        },
        [&](ui::Window& w) { pickerOpen = w.topmostViewNamed("picker") != nullptr; });
    registerApplicationClasses();
    int status = ui::UIApplicationMain(0, nullptr, nullptr, TarvelleAppDelegate::className, loop);
    window.reset();

    foundation::setLogSink({});
    bundle.setResourcePath(saved);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(pickerOpen) << "the click after the failed one opens the picker";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("layout \"KeypadController\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("not a property list"), std::string::npos) << lines[0];
}

TEST(WindowLoop, AWindowGivenAnySizeStaysWithinTheLargestScale)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    foundation::setLogSink([](const std::string&) {});
    std::string problem;
    std::unique_ptr<backend::SdlWindow> window = backend::SdlWindow::open(dividerKeys(), problem);
    ASSERT_NE(window, nullptr) << problem;
    SDL_Window* sdlWindow = nullptr; // the only one, its id given by SDL
    for (Uint32 id = 1; !sdlWindow && id < 64; ++id)
        sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_NE(sdlWindow, nullptr);
    double scale = 0;
    int width = 0;
    int height = 0;
    // 4000 x 6000 pixels would show the screen at 12.5 pixels a point, if the window had them.
    Scripted loop(
        *window, [&](ui::Window&) { SDL_SetWindowSize(sdlWindow, 4000, 6000); },
        [&](ui::Window&) {
            scale = ui::Screen::mainScreen().scale();
            SDL_GetWindowSize(sdlWindow, &width, &height);
        });
    registerApplicationClasses();
    int status = ui::UIApplicationMain(0, nullptr, nullptr, TarvelleAppDelegate::className, loop);
    window.reset();
    foundation::setLogSink({});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(scale, 6);
    EXPECT_LE(width, 1920);
    EXPECT_LE(height, 2880);
}
