/// \file What the standard-value searches cost: the best pairs of a series over three decades of
/// R1 + R2 (the 1 % series has about a million such pairs), and the nearest values of one resistor.
#include "calc/parts/Parts.h"

#include <benchmark/benchmark.h>

namespace {

const parts::Series& series(int64_t toleranceRow)
{
    static const parts::Series onePercent = parts::Series::load(0);
    static const parts::Series fivePercent = parts::Series::load(1);
    return toleranceRow == 0 ? onePercent : fivePercent;
}

// Argument: the tolerance row, 0 for the 1 % series, 1 for 5 %.
void bestPairsOverThreeDecades(benchmark::State& state)
{
    const parts::Series& values = series(state.range(0));
    for (auto _ : state) {
        parts::BestPairs best = parts::bestPairs(values, {.vin = 5, .vout = 3.3f, .lowestSum = 1000, .highestSum = 1000000});
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(bestPairsOverThreeDecades)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void nearestValuesOfOneResistor(benchmark::State& state)
{
    const parts::Series& values = series(state.range(0));
    for (auto _ : state) {
        parts::NearestValues nearest = parts::nearestValues(values, SolveForR1, 12, 7, 7142.857f, 10000);
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(nearestValuesOfOneResistor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
