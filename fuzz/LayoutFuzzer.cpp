/// \file The fuzz input as the layout of one screen: its first byte chooses the screen (and, for
/// the main screen, whether it has a GL view), the rest is the layout. A panel is shown by a
/// plain host screen of the fuzzer's own, as the main screen shows it, and its controls are
/// tapped; or the main screen is the input, and a calculation changes its figures. A picture is
/// drawn, all in this process.
#include "app/GLView.h"
#include "app/TarvelleAppDelegate.h"
#include "backend/Look.h"
#include "calc/MainViewController.h"
#include "calc/parts/BestPairsController.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "fuzz/FuzzResources.h"
#include "panels/HelpController.h"
#include "panels/KeypadController.h"
#include "panels/PanelPresentation.h"
#include "panels/ResistorPickerController.h"
#include "panels/SolveController.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/LayoutLoader.h"
#include "ui/Window.h"

#include <cairo.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

foundation::ManualClock clock_;
FuzzResources* resources;
// One window for every input: each leaves it as it found it (checked after the input).
ui::Window* window;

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
void drawPicture()
{
    static cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 480);
    cairo_t* cr = cairo_create(surface);
    backend::Look().draw(cr, *window, {0, 0, 320, 480});
    cairo_destroy(cr);
}

// The standard values, which no input replaces: loaded once, as the main screen keeps them.
const parts::Series& series(int32_t toleranceRow)
{
    static const std::array<parts::Series, 2> both{parts::Series::load(0), parts::Series::load(1)};
    return both[toleranceRow == 0 ? 0 : 1];
}

// A plain screen in the window that shows one panel as the main screen does: on records of its
// own, aimed at labels of its own, with the figures of a calculation done (Vin 10 V, Vout 3.3 V,
// R1 4.7K at 5 %). Made new for each input, so that nothing one panel wrote reaches the next.
class PanelHost : public KeypadControllerDelegate,
                  public ResistorPickerControllerDelegate,
                  public SolveControllerDelegate,
                  public BestPairsControllerDelegate {
public:
    PanelHost()
    {
        voltage.setText("Vin: 10V");
        resistor.setText("4.7K 5%");
        keypadData->setVoltage(&voltage);
        keypadData->setVoltageName("Vin");
        resistorData->setResistorLabel(&resistor);
        resistorData->setIntegerPtr(&slots[0]);
        resistorData->setFractionPtr(&slots[1]);
        resistorData->setMagnitudePtr(&slots[2]);
        resistorData->setTolerancePtr(&slots[3]);
        resistorData->setResistorName("R1");
        resistorData->set_Value(4700);
        resistorData->set_Tolerance(5);
        pairsData->vin = 10;
        pairsData->vout = 3.3f;
        pairsData->series = series;
        window->addSubview(view);
    }
    ~PanelHost() { view->removeFromSuperview(); }

    void keypadDone() override {}
    void pickerDone() override {}
    void solveControllerDone() override {}
    void bestPairsDone() override {}

    void showKeypad()
    {
        auto keypad = std::make_shared<KeypadController>();
        keypad->setKeypadData(keypadData);
        present(std::move(keypad));
    }
    void showPicker()
    {
        auto picker = std::make_shared<ResistorPickerController>();
        picker->setResistorData(resistorData);
        present(std::move(picker));
    }
    void showSelector()
    {
        auto selector = std::make_shared<SolveController>();
        selector->setSolveData(solveData);
        present(std::move(selector));
    }
    void showBestPairs()
    {
        auto pairs = std::make_shared<BestPairsController>();
        pairs->setPairsData(pairsData);
        present(std::move(pairs));
    }
    void showHelp() { present(std::make_shared<HelpController>()); }

    // Shows the panel (unless its layout is the broken input), taps its controls, draws.
    void run(void (PanelHost::*show)())
    {
        try {
            (this->*show)();
        } catch (const ui::LayoutError&) {
            return; // the broken layout does not load: nothing is shown
        }
        tapEveryControl(*panel->view());
        drawPicture();
        foundation::RunLoop::main().advance(clock_, 1);
    }

private:
    void present(std::shared_ptr<Panel> shown)
    {
        shown->setDelegate(this);
        presentPanel(*view, std::move(shown), panel);
    }

    // Declared before the panel, which points at them, so that they outlive it.
    ui::Label voltage, resistor;
    std::array<int32_t, 4> slots{-1, -1, -1, -1};
    std::shared_ptr<KeypadSharedData> keypadData = std::make_shared<KeypadSharedData>();
    std::shared_ptr<ResistorSharedData> resistorData = std::make_shared<ResistorSharedData>();
    std::shared_ptr<SolveSharedData> solveData = std::make_shared<SolveSharedData>();
    std::shared_ptr<BestPairsSharedData> pairsData = std::make_shared<BestPairsSharedData>();
    std::shared_ptr<ui::View> view = std::make_shared<ui::View>(ui::Screen::mainScreen().applicationFrame());
    std::shared_ptr<ui::ViewController> panel;
};

// The main screen as the input, in the window: a calculation changes its figures (Vout computed
// from Vin, R1 and R2, with its Hi, Lo, current and power shown). Its controls are not tapped:
// they would open the other screens, each of which has an input of its own.
void runMainScreen()
{
    auto main = std::make_shared<MainViewController>();
    try {
        window->setRootViewController(main.get());
        main->vInLabel->setText("Vin: 10V");
        main->r1_value->setText("4.7K 5%");
        main->r2_value->setText("2.2K 1%");
        main->keypadDone();
        foundation::RunLoop::main().advance(clock_, 0.05);
        drawPicture();
        foundation::RunLoop::main().advance(clock_, 1);
    } catch (const ui::LayoutError&) {
        // The broken layout does not load: nothing is shown.
    }
    window->setRootViewController(nullptr);
}

struct Screen {
    const char* layout;
    void (PanelHost::*show)() = nullptr; // none for the main screen
};

const Screen screens[] = {
    {"MainViewController"},
    {"KeypadController", &PanelHost::showKeypad},
    {"ResistorPickerController", &PanelHost::showPicker},
    {"SolveController", &PanelHost::showSelector},
    {"BestPairsController", &PanelHost::showBestPairs},
    {"HelpController", &PanelHost::showHelp},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    foundation::setClock(&clock_);
    foundation::setLogSink([](const std::string&) {});
    registerApplicationClasses();
    static FuzzResources copy; // a static, so that its folder goes at the exit
    resources = &copy;
    window = new ui::Window(ui::Screen::mainScreen().bounds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The low seven bits choose the screen, the high one a GL view: a GL context costs far more
    // than the rest of a run, so only an input that asks has one.
    const Screen& screen = screens[(data[0] & 0x7f) % std::size(screens)];
    const bool withGL = !screen.show && (data[0] & 0x80);
    ui::registerLayoutClass("GLView", withGL ? ui::LayoutClassFactory(GLView::initWithCoder)
                                             : [](ui::LayoutEntry&) { return std::shared_ptr<ui::View>(); });
    resources->replace(screen.layout, data + 1, size - 1);
    if (screen.show)
        PanelHost().run(screen.show);
    else
        runMainScreen();
    foundation::RunLoop::main().removeAllTimers();
    resources->restore();
    // The next input finds the window as this one did: empty, with no focus and no root screen.
    if (!window->subviews().empty() || window->focusedView() || window->rootViewController())
        std::abort();
    return 0;
}
