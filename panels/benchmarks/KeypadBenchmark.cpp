/// \file What Done costs on a long entry: the trailing-zero rule on "1." and N zeros.
#include "panels/KeypadEntry.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void stripTrailingZeroes(benchmark::State& state)
{
    const std::string text = "1." + std::string(static_cast<size_t>(state.range(0)), '0');
    for (auto _ : state)
        benchmark::DoNotOptimize(panels::StripTrailingZeroes(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(stripTrailingZeroes)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
