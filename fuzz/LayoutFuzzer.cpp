/// \file The fuzz input as the layout of each screen in turn, with and without a GL view: the
/// application is launched, every control on screen is tapped and a picture is drawn.
#include "app/GLView.h"
#include "app/TarvelleAppDelegate.h"
#include "backend/Look.h"
#include "calc/MainViewController.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "fuzz/FuzzResources.h"
#include "ui/Control.h"
#include "ui/LayoutLoader.h"
#include "ui/Window.h"

#include <cairo.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

foundation::ManualClock clock_;
FuzzResources* resources;

void collectControls(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<ui::Control>>& controls)
{
    if (auto control = std::dynamic_pointer_cast<ui::Control>(view))
        controls.push_back(control);
    for (const auto& subview : view->subviews())
        collectControls(subview, controls);
}

// Taps the controls of the window one at a time, looked up afresh after each tap: a tap may
// replace a panel, and with it the controller its controls call. The clock moves on a little
// between taps, as a quick finger's would, so panels still slide while the next tap comes.
void tapEveryControl(ui::Window& window)
{
    constexpr size_t mostTaps = 64;
    for (size_t i = 0; i < mostTaps; ++i) {
        std::vector<std::shared_ptr<ui::Control>> controls;
        for (const auto& view : window.subviews())
            collectControls(view, controls);
        if (i >= controls.size())
            break;
        try {
            controls[i]->tap();
        } catch (const ui::LayoutError&) {
            // A panel whose layout is the broken input does not open.
        }
        foundation::RunLoop::main().advance(clock_, 0.05);
    }
}

void drawPicture(const ui::Window& window)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 480);
    cairo_t* cr = cairo_create(surface);
    backend::Look().draw(cr, window, {0, 0, 320, 480});
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void launch()
{
    auto window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    auto screen = std::make_shared<MainViewController>();
    try {
        window->setRootViewController(screen.get());
    } catch (const ui::LayoutError&) {
        window->setRootViewController(nullptr);
        return;
    }
    tapEveryControl(*window);
    drawPicture(*window);
    foundation::RunLoop::main().advance(clock_, 1);
    window->setRootViewController(nullptr);
    foundation::RunLoop::main().removeAllTimers();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    foundation::setClock(&clock_);
    foundation::setLogSink([](const std::string&) {});
    registerApplicationClasses();
    resources = new FuzzResources;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char* layout : {"MainViewController", "KeypadController", "ResistorPickerController", "SolveController"}) {
        resources->replace(layout, data, size);
        for (bool withGL : {true, false}) {
            ui::registerLayoutClass("GLView", withGL ? ui::LayoutClassFactory(GLView::initWithCoder)
                                                     : [](ui::LayoutEntry&) { return std::shared_ptr<ui::View>(); });
            launch();
        }
        resources->restore();
    }
    return 0;
}
