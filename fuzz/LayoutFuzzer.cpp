/// \file The fuzz input as the layout of one screen: its first byte chooses the screen (and, for
/// the main screen, whether it has a GL view), the rest is the layout. The main screen opens with
/// its own layout and the panel is opened on it as a user would, its controls tapped; or the main
/// screen is the input, and a calculation changes its figures. A picture is drawn, all in this
/// process.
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

// A screen, and how the user reaches it from the main screen: the control that opens it, as a
// field aims the panel at its figure first; the selector, which closing a computed field's panel
// brings up, is shown at once (it needs no aiming).
struct Screen {
    const char* layout;
    const char* opener = nullptr;
    void (MainViewController::*show)() = nullptr;
};

const Screen screens[] = {
    {"MainViewController"},
    {"KeypadController", "vInField"},
    {"ResistorPickerController", "r1Field"},
    {"SolveController", nullptr, &MainViewController::showSolveKeypad},
    {"BestPairsController", "pairsButton"},
    {"HelpController", "helpButton"},
};

void collectControls(ui::View& view, std::vector<std::weak_ptr<ui::Control>>& controls)
{
    for (const auto& subview : view.subviews()) {
        if (auto control = std::dynamic_pointer_cast<ui::Control>(subview))
            controls.push_back(control);
        collectControls(*subview, controls);
    }
}

// Taps each control of the screen once, in the layout's order; one that an earlier tap took
// away is passed over. The clock moves on a little between taps, as a quick finger's would, so
// panels still slide while the next tap comes.
void tapEveryControl(ui::View& screen)
{
    constexpr size_t mostTaps = 64;
    std::vector<std::weak_ptr<ui::Control>> controls;
    collectControls(screen, controls);
    if (controls.size() > mostTaps)
        controls.resize(mostTaps);
    for (const auto& weak : controls) {
        auto control = weak.lock();
        if (!control)
            continue;
        try {
            control->tap();
        } catch (const ui::LayoutError&) {
            // A panel whose layout is the broken input does not open.
        }
        foundation::RunLoop::main().advance(clock_, 0.05);
    }
}

// Into one picture for every input: a new one each time would cost its pages' faults again.
void drawPicture(const ui::Window& window)
{
    static cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 480);
    cairo_t* cr = cairo_create(surface);
    backend::Look().draw(cr, window, {0, 0, 320, 480});
    cairo_destroy(cr);
}

// A calculation on the main screen, as its figures change it: Vout computed from Vin, R1 and R2,
// with its Hi, Lo, current and power shown.
void computeOn(MainViewController& main)
{
    main.vInLabel->setText("Vin: 10V");
    main.r1_value->setText("4.7K 5%");
    main.r2_value->setText("2.2K 1%");
    main.keypadDone();
    foundation::RunLoop::main().advance(clock_, 0.05);
}

// The view of the panel just shown over `main`: its topmost subview.
ui::View* topmostPanel(ui::View& main) { return main.subviews().empty() ? nullptr : main.subviews().back().get(); }

void launch(const Screen& screen)
{
    auto window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    auto main = std::make_shared<MainViewController>();
    try {
        window->setRootViewController(main.get());
        ui::View* shown = main->view();
        if (screen.opener) {
            auto* opener = dynamic_cast<ui::Control*>(shown->findViewNamed(screen.opener));
            if (!opener)
                std::abort(); // the main screen's own layout has it
            opener->tap();
        } else if (screen.show) {
            (main.get()->*screen.show)();
        }
        if (screen.opener || screen.show) {
            if (ui::View* panel = topmostPanel(*shown))
                tapEveryControl(*panel);
        } else {
            computeOn(*main); // its controls would open the other screens
        }
        drawPicture(*window);
        foundation::RunLoop::main().advance(clock_, 1);
    } catch (const ui::LayoutError&) {
        // The broken layout does not load: nothing is shown.
    }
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
    if (size == 0)
        return 0;
    const Screen& screen = screens[data[0] % std::size(screens)];
    // A GL context costs far more than the rest of a run: only an input that asks has one.
    const bool withGL = !screen.opener && !screen.show && (data[0] & 0x80);
    ui::registerLayoutClass("GLView", withGL ? ui::LayoutClassFactory(GLView::initWithCoder)
                                             : [](ui::LayoutEntry&) { return std::shared_ptr<ui::View>(); });
    resources->replace(screen.layout, data + 1, size - 1);
    launch(screen);
    resources->restore();
    return 0;
}
