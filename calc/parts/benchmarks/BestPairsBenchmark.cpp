/// \file What the standard-value searches cost: the best pairs of a series over three decades of
/// R1 + R2 (the 1 % series has about a million such pairs) and, at 1 %, over the widest range the
/// panel offers (1 Ω to 100 MΩ); the eight distinct choices of E192 over that range (a few
/// million pairs); the same at 1 % aimed at a regulator's output; and the nearest values of one
/// resistor.
#include "calc/parts/Parts.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

const parts::Series& series(int64_t toleranceRow)
{
    static std::map<int64_t, parts::Series> loaded;
    auto it = loaded.find(toleranceRow);
    if (it == loaded.end())
        it = loaded.emplace(toleranceRow, parts::Series::load(static_cast<int32_t>(toleranceRow))).first;
    return it->second;
}

// Arguments: the tolerance row (0 for the 1 % series, 1 for 5 %), the lowest and the highest
// R1 + R2 in ohms.
void bestPairs(benchmark::State& state)
{
    const parts::Series& values = series(state.range(0));
    const auto lowest = float(state.range(1)), highest = float(state.range(2));
    for (auto _ : state) {
        parts::BestPairs best = parts::bestPairs(values, {.vin = 5, .vout = 3.3f, .lowestSum = lowest, .highestSum = highest});
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(bestPairs)
    ->ArgNames({"row", "lowest", "highest"})
    ->Args({0, 1000, 1000000})
    ->Args({1, 1000, 1000000})
    ->Args({0, 1, 100000000})
    ->Unit(benchmark::kMicrosecond);

// The panel's search: eight distinct choices of E192 (at 0.1 %, row 2) over all eight decades.
void distinctChoicesOfE192OverEightDecades(benchmark::State& state)
{
    const parts::Series& values = series(2);
    for (auto _ : state) {
        parts::BestPairs best = parts::bestPairs(
            values, {.vin = 5, .vout = 3.3f, .lowestSum = 1, .highestSum = 100000000, .distinctChoices = true});
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(distinctChoicesOfE192OverEightDecades)->Unit(benchmark::kMicrosecond);

// The panel's search in a regulator mode, at 1 % (E96 and E24) over 1 kΩ to 1 MΩ: the feedback pin
// with no pin current (decades folded, as for a divider), and the adjust pin with Iadj 50 µA and
// 5 mA through R1 (each decade its own choice).
void regulatorPairsOfE96(benchmark::State& state)
{
    const parts::Series& values = series(0);
    const bool adjust = state.range(0) != 0;
    const Regulator regulator = adjust ? Regulator{DividerMode::AdjustPin, 1.25f, 0.04f, 50e-6f}
                                       : Regulator{DividerMode::FeedbackPin, 0.8f, 0.01f, 0};
    for (auto _ : state) {
        parts::BestPairs best = parts::bestPairs(values, {.vout = 5, .distinctChoices = true, .regulator = regulator,
                                                          .leastR1Current = adjust ? 0.005f : 0});
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(regulatorPairsOfE96)->ArgName("adjust")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void nearestValuesOfOneResistor(benchmark::State& state)
{
    const parts::Series& values = series(state.range(0));
    for (auto _ : state) {
        parts::NearestValues nearest = parts::nearestValues(values, SolveForR1, {12}, 7, 7142.857f, 10000);
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(nearestValuesOfOneResistor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
