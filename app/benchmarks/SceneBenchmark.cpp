/// \file What one frame of the scene costs on llvmpipe: drawing both resistors, and the whole frame with its present.
#include "app/GLView.h"
#include "calc/MainViewController.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "ui/LayoutLoader.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The main screen from its layout, laid out at 2 pixels a point, showing 4.7 kΩ over 47.5 Ω;
// spinning (Vin 2354), so that every frame turns the resistors and must be drawn anew, or still.
struct Scene {
    explicit Scene(bool spinning)
    {
        ui::registerLayoutClass("GLView", GLView::initWithCoder);
        foundation::setClock(&clock);
        foundation::setLogSink([](const std::string&) {});
        screen.view()->layoutIfNeeded();
        if (!screen.glView)
            return;
        screen.vInLabel->setText(spinning ? "Vin: 2354V" : "Vin: 10V");
        screen.r1_value->setText("4.7K 5%");
        screen.r2_value->setText("47.5 1%");
        screen.toleranceIndex[1] = 0;
        screen.keypadDone();
    }
    GLView& glView() const { return dynamic_cast<GLView&>(*screen.glView); }
    // The clock of the next frame at 30 frames a second.
    void nextFrameTime() { clock.setNow(clock.now() + 1.0 / 30.0); }
    ~Scene()
    {
        foundation::setLogSink({});
        foundation::setClock(nullptr);
    }
    foundation::ManualClock clock;
    MainViewController screen;
};

// The delegate's drawing alone, finished: GL on llvmpipe renders only when asked to finish.
void BM_DrawViewBothModels(benchmark::State& state)
{
    Scene scene(true);
    if (!scene.screen.glView) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        scene.nextFrameTime();
        scene.screen.drawView(scene.screen.glView);
        glFinish();
    }
    state.SetLabel(std::to_string(scene.glView().layer().imageWidth()) + " x " +
                   std::to_string(scene.glView().layer().imageHeight()) + " pixels");
}
BENCHMARK(BM_DrawViewBothModels)->Unit(benchmark::kMicrosecond);

// One frame as the timer draws it: bind, draw both models, present into the layer. Spinning,
// every frame is new; still, a frame repeats the last one and is neither drawn nor presented.
void BM_WholeFrame(benchmark::State& state)
{
    Scene scene(state.range(0) != 0);
    if (!scene.screen.glView) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        scene.nextFrameTime();
        scene.screen.glView->drawView();
    }
    state.SetLabel(state.range(0) ? "spinning" : "still");
}
BENCHMARK(BM_WholeFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
