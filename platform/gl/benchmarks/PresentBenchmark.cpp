/// \file What presenting a frame costs: the read-back of a full-screen drawable into its layer.
#include "gl/tests/GLTestFrame.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The phone screen of 320 × 480 points at scale 2: 640 × 960 pixels.
void BM_PresentFullScreen(benchmark::State& state)
{
    std::string whyNot;
    const auto frame = GLTestFrame::make(320, 480, 2, whyNot);
    if (!frame) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    glClearColor(0.2f, 0.4f, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (auto _ : state)
        benchmark::DoNotOptimize(frame->present());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * 640 * 960 * 4);
}
BENCHMARK(BM_PresentFullScreen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
