/// \file The standard-value series, the values nearest a computed resistor, and the best pairs,
/// against values worked out apart from the program (calc/parts/tests/data/parts_oracle.py: exact
/// fractions and every pair tried) and against a brute-force search of all pairs.
#include "calc/parts/Parts.h"

#include "calc/ValueText.h"
#include "panels/PickerSearch.h"
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace parts;

namespace {

const Series& fivePercent()
{
    static const Series series = Series::load(1);
    return series;
}

const Series& onePercent()
{
    static const Series series = Series::load(0);
    return series;
}

// A figure of the oracle, printed to six decimals, against a single-precision one.
void expectNear(float actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, 2e-6 * std::max(1.0, std::fabs(expected)) + 1e-6) << what;
}

// An error in percent: a difference of two nearly equal voltages, each rounded to single precision
// (the wanted 3.3 V too), so it is off by up to about 2·10⁻⁵ points; the pairs lie 10⁻³ apart.
void expectErrorNear(float actual, double expected)
{
    EXPECT_NEAR(actual, expected, 2e-5) << "error";
}

} // namespace

TEST(Series, EveryValueReopensThePickerOnItsOwnRows)
{
    struct Case { const Series* series; size_t count; const char* first; const char* last; };
    const Case cases[] = {{&fivePercent(), 72 + 72 + 48, "1.0 5%", "91M 5%"},
                          {&onePercent(), 342 + 342 + 228, "1.00 1%", "97.6M 1%"}};
    for (const auto& c : cases) {
        const auto& values = c.series->values();
        SCOPED_TRACE(c.first);
        ASSERT_EQ(values.size(), c.count);
        EXPECT_EQ(values.front().text, c.first);
        EXPECT_EQ(values.back().text, c.last);
        for (size_t i = 0; i < values.size(); ++i) {
            const Part& value = values[i];
            SCOPED_TRACE(value.text);
            if (i > 0) {
                EXPECT_LT(values[i - 1].ohms, value.ohms);
            }
            EXPECT_EQ(value.ohms, getResistorValue(value.text));
            EXPECT_EQ(value.ohms, c.series->ohms()[i]);
            // What the picker does when it opens on this value: the same table and rows.
            panels::TableChoice choice = panels::openingRule(value.ohms, value.toleranceRow == 0 ? 1.0f : 5.0f);
            EXPECT_EQ(choice.magnitudeRow, value.magnitudeRow);
            EXPECT_EQ(choice.toleranceRow, value.toleranceRow);
            static std::map<std::string, panels::ValueTable> tables;
            if (!tables.count(choice.name))
                tables[choice.name] = panels::loadValueTable(choice.name);
            panels::ClosestPair rows = panels::closestPair(tables[choice.name], value.ohms, choice.scale);
            EXPECT_EQ(rows.integerRow, value.integerRow);
            EXPECT_EQ(rows.fractionRow, value.fractionRow);
        }
    }
    EXPECT_EQ(fivePercent().tolerance(), 0.05f);
    EXPECT_EQ(onePercent().tolerance(), 0.01f);
}

TEST(NearestValues, OnEitherSideOfAComputedResistor)
{
    struct Side { const char* text; int32_t integerRow, fractionRow; double vout, errorPercent; };
    struct Case {
        const Series* series; SolveFor computed; Setting setting; float vout, r1, r2; Side below, above;
    };
    const Regulator adjustPin{DividerMode::AdjustPin, 1.25f, 0.04f, 50e-6f}, feedbackPin{DividerMode::FeedbackPin, 0.8f, 0.01f, 0};
    // 7.143K is R1 for 12 V to 7 V over R2 = 10K; the figures are the oracle's, Vout over 10K.
    const float r1For7V = std::fma(10000.0f, 12.0f / 7.0f, -10000.0f); // as the solver computes it
    const Case cases[] = {
        {&fivePercent(), SolveForR1, {12}, 7, r1For7V, 10000,
         {"6.8K 5%", 5, 1, 7.142857, 2.040816}, {"7.5K 5%", 6, 0, 6.857143, -2.040816}},
        {&onePercent(), SolveForR1, {12}, 7, r1For7V, 10000,
         {"6.98K 1%", 5, 8, 7.067138, 0.959112}, {"7.15K 1%", 6, 0, 6.997085, -0.041649}},
        // R2 computed over R1 = 7.5K: 10.5K lies between 10K and 11K (by hand: 120/17.5, 132/18.5).
        {&fivePercent(), SolveForR2, {12}, 7, 7500, 10500,
         {"10K 5%", 9, 0, 6.857143, -2.040816}, {"11K 5%", 10, 0, 7.135135, 1.930502}},
        // A standard value is its own neighbour on both sides; so are the series' two ends.
        {&fivePercent(), SolveForR1, {10}, 5, 4700, 4700,
         {"4.7K 5%", 3, 1, 5.0, 0.0}, {"4.7K 5%", 3, 1, 5.0, 0.0}},
        {&fivePercent(), SolveForR2, {10}, 5, 1000, 1,
         {"1.0 5%", 0, 0, 10.0 / 1001, -99.800200}, {"1.0 5%", 0, 0, 10.0 / 1001, -99.800200}},
        {&onePercent(), SolveForR1, {10}, 5, 97600000, 1000,
         {"97.6M 1%", 78, 0, 10000.0 / 97601000, -99.997951}, {"97.6M 1%", 78, 0, 10000.0 / 97601000, -99.997951}},
        // A regulator's output, by hand. Adjust pin, 5 V over R2 = 720: R1 = 1.25·720 / (5 − 1.25
        // − 50 µA·720) = 242.3; 240 gives 1.25·4 + 0.036, 270 gives 1.25·11/3 + 0.036.
        {&fivePercent(), SolveForR1, {0, adjustPin}, 5, 242.3f, 720,
         {"240 5%", 42, 0, 5.036, 0.72}, {"270 5%", 43, 0, 4.6193333, -7.6133333}},
        // Feedback pin, 3.3 V from 0.8 V over R2 = 10K: R1 = 31.25K between 30.9K and 31.6K,
        // 0.8·4.09 and 0.8·4.16.
        {&onePercent(), SolveForR1, {0, feedbackPin}, 3.3f, 31250, 10000,
         {"30.9K 1%", 29, 2, 3.272, -0.8484848}, {"31.6K 1%", 30, 0, 3.328, 0.8484848}},
        // R2 computed at the adjust pin, over R1 = 240: 1.25·(1 + 680/240) + 0.034 and
        // 1.25·(1 + 750/240) + 0.0375.
        {&fivePercent(), SolveForR2, {0, adjustPin}, 5, 240, 714.3f,
         {"680 5%", 53, 0, 4.8256667, -3.4866667}, {"750 5%", 54, 0, 5.19375, 3.875}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("%s of %g at %s", c.computed == SolveForR1 ? "R1" : "R2",
                                        c.computed == SolveForR1 ? c.r1 : c.r2, c.series->toleranceText()));
        NearestValues nearest = nearestValues(*c.series, c.computed, c.setting, c.vout, c.r1, c.r2);
        EXPECT_EQ(nearest.note, "");
        ASSERT_TRUE(nearest.below && nearest.above);
        for (auto [candidate, side] : {std::pair{*nearest.below, c.below}, std::pair{*nearest.above, c.above}}) {
            SCOPED_TRACE(side.text);
            EXPECT_EQ(candidate.value.text, side.text);
            EXPECT_EQ(candidate.value.integerRow, side.integerRow);
            EXPECT_EQ(candidate.value.fractionRow, side.fractionRow);
            EXPECT_EQ(candidate.value.toleranceRow, c.series->toleranceRow());
            expectNear(candidate.vout, side.vout, "vout");
            expectErrorNear(candidate.errorPercent, side.errorPercent);
        }
    }
}

TEST(NearestValues, ANoteInsteadOfValuesOutsideTheSeries)
{
    struct Case { const Series* series; float value; const char* note; };
    const Case cases[] = {
        // In words, never a figure such as "infM" or "-2350.000" that reads as a value.
        {&fivePercent(), 0, "R1 would have to be 0 \u03A9: no standard value applies"},
        {&fivePercent(), -2350, "R1 would have to be negative: no standard value applies"},
        {&fivePercent(), NAN, "R1 cannot be computed from these inputs: no standard value applies"},
        {&fivePercent(), INFINITY, "R1 would have to be infinite: no standard value applies"},
        {&fivePercent(), 0.5f, "0.500 is below the smallest standard value, 1.0 5%"},
        {&fivePercent(), 91000100.0f, "91.000M is above the largest standard value, 91M 5%"},
        {&onePercent(), 97700000.0f, "97.700M is above the largest standard value, 97.6M 1%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        NearestValues nearest = nearestValues(*c.series, SolveForR1, {12}, 7, c.value, 10000);
        EXPECT_EQ(nearest.note, c.note);
        EXPECT_FALSE(nearest.below || nearest.above);
    }
    Series empty({}, 1);
    EXPECT_EQ(nearestValues(empty, SolveForR2, {12}, 7, 1000, 1000).note, "No 5% values are loaded");
}

namespace {

struct ExpectedPair { const char* r1; const char* r2; double vout, errorPercent, hi, lo, currentMilliamperes; };

void expectPairs(const BestPairs& best, const std::vector<ExpectedPair>& expected)
{
    EXPECT_EQ(best.note, "");
    ASSERT_EQ(best.pairs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Pair& pair = best.pairs[i];
        const ExpectedPair& e = expected[i];
        SCOPED_TRACE(foundation::format("pair %zu: %s, %s", i, e.r1, e.r2));
        EXPECT_EQ(pair.r1.text, e.r1);
        EXPECT_EQ(pair.r2.text, e.r2);
        expectNear(pair.vout, e.vout, "vout");
        expectErrorNear(pair.errorPercent, e.errorPercent);
        expectNear(pair.hi, e.hi, "hi");
        expectNear(pair.lo, e.lo, "lo");
        expectNear(pair.current * 1000, e.currentMilliamperes, "current");
    }
}

} // namespace

TEST(BestPairs, FiveToThreePointThreeVoltsAgreeWithTheOracle)
{
    // Pasted from calc/parts/tests/data/parts_oracle.py. The same ratio a decade up or down ties, and
    // the smaller R2 comes first.
    expectPairs(bestPairs(fivePercent(), {.vin = 5, .vout = 3.3f, .count = 10}),
                {
                    {"470 5%", "910 5%", 3.297101, -0.087835, 3.407632, 3.182990, 3.623188},
                    {"4.7K 5%", "9.1K 5%", 3.297101, -0.087835, 3.407632, 3.182990, 0.362319},
                    {"47K 5%", "91K 5%", 3.297101, -0.087835, 3.407632, 3.182990, 0.036232},
                    {"620 5%", "1.2K 5%", 3.296703, -0.099900, 3.407247, 3.182580, 2.747253},
                    {"6.2K 5%", "12K 5%", 3.296703, -0.099900, 3.407247, 3.182580, 0.274725},
                    {"62K 5%", "120K 5%", 3.296703, -0.099900, 3.407247, 3.182580, 0.027473},
                    {"2.0K 5%", "3.9K 5%", 3.305085, 0.154083, 3.415346, 3.191214, 0.847458},
                    {"20K 5%", "39K 5%", 3.305085, 0.154083, 3.415346, 3.191214, 0.084746},
                    {"200K 5%", "390K 5%", 3.305085, 0.154083, 3.415346, 3.191214, 0.008475},
                    {"820 5%", "1.6K 5%", 3.305785, 0.175307, 3.416023, 3.191936, 2.066116},
                });
    expectPairs(bestPairs(onePercent(), {.vin = 5, .vout = 3.3f}),
                {
                    {"825 1%", "1.60K 1%", 3.298969, -0.031240, 3.321344, 3.276451, 2.061856},
                    {"8.25K 1%", "16.0K 1%", 3.298969, -0.031240, 3.321344, 3.276451, 0.206186},
                    {"82.5K 1%", "160K 1%", 3.298969, -0.031240, 3.321344, 3.276451, 0.020619},
                    {"422 1%", "820 1%", 3.301127, 0.034158, 3.323488, 3.278622, 4.025765},
                    {"4.22K 1%", "8.20K 1%", 3.301127, 0.034158, 3.323488, 3.278622, 0.402576},
                    {"42.2K 1%", "82.0K 1%", 3.301127, 0.034158, 3.323488, 3.278622, 0.040258},
                    {"360 1%", "698 1%", 3.298677, -0.040099, 3.321054, 3.276156, 4.725898},
                    {"3.60K 1%", "6.98K 1%", 3.298677, -0.040099, 3.321054, 3.276156, 0.472590},
                });
}

TEST(BestPairs, ARegulatorsOutputAgreesWithTheOracle)
{
    // Pasted from calc/parts/tests/data/parts_oracle.py. The adjust pin's 5 mA through R1 keeps R1 at
    // most 250 Ω; Hi and Lo span Vref's 4 % as well as the resistors' 5 %.
    expectPairs(bestPairs(fivePercent(), {.vout = 5, .lowestSum = 100, .highestSum = 100000, .count = 6,
                                          .regulator = Regulator{DividerMode::AdjustPin, 1.25f, 0.04f, 50e-6f},
                                          .leastR1Current = 0.005f}),
                {
                    {"100 5%", "300 5%", 5.015000, 0.300000, 5.626276, 4.471393, 12.500000},
                    {"110 5%", "330 5%", 5.016500, 0.330000, 5.627851, 4.472818, 11.363636},
                    {"120 5%", "360 5%", 5.018000, 0.360000, 5.629426, 4.474243, 10.416667},
                    {"130 5%", "390 5%", 5.019500, 0.390000, 5.631001, 4.475668, 9.615385},
                    {"91 5%", "270 5%", 4.972291, -0.554176, 5.577333, 4.434175, 13.736264},
                    {"43 5%", "130 5%", 5.035570, 0.711395, 5.650766, 4.488567, 29.069767},
                });
    // The feedback pin's output rises with R1; 1 µA into the pin tells a pair from its decades.
    expectPairs(bestPairs(onePercent(), {.vout = 3.3f, .lowestSum = 10000, .highestSum = 1000000, .count = 6,
                                         .regulator = Regulator{DividerMode::FeedbackPin, 0.8f, 0.01f, 1e-6f}}),
                {
                    {"562K 1%", "232K 1%", 3.299931, -0.002087, 3.372472, 3.228941, 0.004448},
                    {"43.0K 1%", "14.0K 1%", 3.300143, 0.004332, 3.383280, 3.218972, 0.058143},
                    {"510K 1%", "205K 1%", 3.300244, 0.007394, 3.373855, 3.228225, 0.004902},
                    {"33.0K 1%", "10.7K 1%", 3.300290, 0.008782, 3.383635, 3.218918, 0.075766},
                    {"86.6K 1%", "28.7K 1%", 3.300537, 0.016284, 3.382797, 3.220209, 0.028875},
                    {"255K 1%", "90.9K 1%", 3.299224, -0.023500, 3.378008, 3.222237, 0.009801},
                });
}

TEST(BestPairs, TheRangeHoldsBothEnds)
{
    // R1 + R2 = 2000 exactly, by hand: 1.0K + 1.0K gives 5 V from 10 V with no error; 1.8K over
    // 200 and 200 over 1.8K are the only other E24 sums of 2000.
    BestPairs best = bestPairs(fivePercent(), {.vin = 10, .vout = 5, .lowestSum = 2000, .highestSum = 2000, .count = 5});
    ASSERT_EQ(best.pairs.size(), 3u);
    EXPECT_EQ(best.pairs[0].r1.text, "1.0K 5%");
    EXPECT_EQ(best.pairs[0].r2.text, "1.0K 5%");
    EXPECT_EQ(best.pairs[0].errorPercent, 0.0f);
    EXPECT_EQ(best.pairs[1].r1.text, "1.8K 5%"); // 1 V: -80 %, against 9 V: +80 %, a tie: the smaller R2
    EXPECT_EQ(best.pairs[2].r1.text, "200 5%");
    EXPECT_FLOAT_EQ(best.pairs[1].errorPercent, -80.0f);
    EXPECT_FLOAT_EQ(best.pairs[2].errorPercent, 80.0f);
    EXPECT_FALSE(best.pairs[0].outsideTolerance);
    EXPECT_TRUE(best.pairs[1].outsideTolerance) << "80 % off at 5 %";
}

namespace {

Regulator feedbackAt(float vref, float ifb) { return {DividerMode::FeedbackPin, vref, 0.01f, ifb}; }
Regulator adjustAt(float vref, float iadj) { return {DividerMode::AdjustPin, vref, 0.04f, iadj}; }

// Whether R1 passes the adjust pin's least current, worked out apart: R1 ≤ Vref / least.
bool admits(const std::optional<Regulator>& regulator, float least, float r1)
{
    return !regulator || regulator->mode != DividerMode::AdjustPin || least == 0 ||
           double(r1) <= double(regulator->vref) / least * (1 + 1e-7);
}

} // namespace

TEST(BestPairs, FindsWhatTryingEveryPairFinds)
{
    struct Case {
        const Series* series; float vin, vout, lowestSum, highestSum;
        std::optional<Regulator> regulator = std::nullopt; float least = 0;
    };
    const Case cases[] = {
        {&fivePercent(), 5, 3.3f, 1000, 1000000},   {&onePercent(), 5, 3.3f, 1000, 1000000},
        {&onePercent(), 12, 1.25f, 10000, 100000},  {&fivePercent(), 24, 23.9f, 1, 100000000},
        {&onePercent(), 3.3f, 0.001f, 1, 10000000}, {&fivePercent(), 9, 4.5f, 100, 1000},
        {&onePercent(), 2354, 1, 1000, 1000000},
        // Regulators: the feedback pin's output rises with R1, the adjust pin's falls; the least
        // current through R1 leaves some R2s no R1 at all.
        {&fivePercent(), 0, 3.3f, 1000, 1000000, feedbackAt(0.8f, 0)},
        {&onePercent(), 0, 1.8f, 10000, 1000000, feedbackAt(0.6f, 100e-9f)},
        {&fivePercent(), 0, 5, 100, 100000, adjustAt(1.25f, 50e-6f), 0.005f},
        {&onePercent(), 0, 12, 10, 100000, adjustAt(1.25f, 0), 0.01f},
        {&fivePercent(), 0, 2.5f, 1, 100000000, adjustAt(1.25f, 100e-6f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("%g V to %g V over %s, %g to %g, mode %d", c.vin, c.vout, c.series->toleranceText(),
                                        c.lowestSum, c.highestSum, c.regulator ? int(c.regulator->mode) : 0));
        const Setting setting{c.vin, c.regulator};
        const auto& ohms = c.series->ohms();
        std::vector<float> errors;
        for (float r2 : ohms)
            for (float r1 : ohms)
                if (r1 + r2 >= c.lowestSum && r1 + r2 <= c.highestSum && admits(c.regulator, c.least, r1))
                    errors.push_back(std::fabs(errorPercent(setting.vout(r1, r2), c.vout)));
        std::sort(errors.begin(), errors.end());
        errors.resize(std::min<size_t>(errors.size(), 40));

        BestPairs best = bestPairs(*c.series, {.vin = c.vin, .vout = c.vout, .lowestSum = c.lowestSum,
                                               .highestSum = c.highestSum, .count = 40, .regulator = c.regulator,
                                               .leastR1Current = c.least});
        ASSERT_EQ(best.pairs.size(), errors.size());
        for (size_t i = 0; i < errors.size(); ++i) {
            const Pair& pair = best.pairs[i];
            SCOPED_TRACE(pair.r1.text + " over " + pair.r2.text);
            EXPECT_EQ(std::fabs(pair.errorPercent), errors[i]);
            EXPECT_EQ(pair.vout, setting.vout(pair.r1.ohms, pair.r2.ohms));
            EXPECT_TRUE(admits(c.regulator, c.least, pair.r1.ohms));
            EXPECT_GE(pair.r1.ohms + pair.r2.ohms, c.lowestSum);
            EXPECT_LE(pair.r1.ohms + pair.r2.ohms, c.highestSum);
            if (i > 0 && std::fabs(best.pairs[i - 1].errorPercent) == errors[i]) {
                EXPECT_LE(best.pairs[i - 1].r2.ohms, pair.r2.ohms);
            }
        }
    }
}

namespace {

// A choice as the user reads it: the digits of both values ("4.7K" and "470" are both 47) and
// the ratio's power of ten, so that a pair and its decades up and down are one choice.
std::string choiceOf(const Pair& pair)
{
    auto digits = [](const Part& part) {
        std::string text = part.text.substr(0, part.text.find_first_not_of("0123456789."));
        std::erase(text, '.');
        text.erase(0, text.find_first_not_of('0'));
        text.erase(text.find_last_not_of('0') + 1);
        return text;
    };
    return digits(pair.r1) + "/" + digits(pair.r2) + "@" +
           std::to_string(std::lround(std::floor(std::log10(double(pair.r1.ohms) / pair.r2.ohms))));
}

} // namespace

// Every pair in the range, best first, each choice at its first; then each shown at the decade of
// its choice whose R1 + R2 lies nearest the middle of the range, on a logarithmic scale.
TEST(BestPairs, DistinctChoicesAreWhatTryingEveryPairFinds)
{
    static const Series e192 = Series::load(2), e6 = Series::load(7), e48 = Series::load(5);
    struct Case {
        const Series* series; float vin, vout, lowestSum, highestSum;
        std::optional<Regulator> regulator = std::nullopt; float least = 0;
    };
    const Case cases[] = {
        {&fivePercent(), 5, 3.3f, 1000, 1000000}, {&onePercent(), 12, 1.25f, 10000, 100000},
        {&e192, 5, 3.3f, 100, 1000000},           {&e6, 9, 4.5f, 100, 1000000},
        {&e48, 24, 5, 20000, 200000},
        // Without a pin current a regulator's pair gives one output at every decade; the least
        // current through R1 keeps the decades shown to those it admits.
        {&fivePercent(), 0, 3.3f, 1000, 1000000, feedbackAt(0.8f, 0)},
        {&fivePercent(), 0, 5, 10, 1000000, adjustAt(1.25f, 0), 0.005f},
        // With one, each decade is a choice of its own.
        {&e6, 0, 5, 10, 1000000, adjustAt(1.25f, 50e-6f), 0.005f},
        {&fivePercent(), 0, 3.3f, 1000, 1000000, feedbackAt(0.8f, 1e-6f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("%g V to %g V over %s, %g to %g, mode %d", c.vin, c.vout, c.series->toleranceText(),
                                        c.lowestSum, c.highestSum, c.regulator ? int(c.regulator->mode) : 0));
        const Setting setting{c.vin, c.regulator};
        const bool folds = !(c.regulator && c.regulator->pinCurrent != 0);
        auto choiceOfPair = [&](const Pair& pair) { return folds ? choiceOf(pair) : pair.r1.text + "/" + pair.r2.text; };
        struct Tried { size_t r1, r2; float absError; };
        const auto& values = c.series->values();
        std::vector<Tried> all;
        for (size_t r2 = 0; r2 < values.size(); ++r2)
            for (size_t r1 = 0; r1 < values.size(); ++r1)
                if (values[r1].ohms + values[r2].ohms >= c.lowestSum && values[r1].ohms + values[r2].ohms <= c.highestSum &&
                    admits(c.regulator, c.least, values[r1].ohms))
                    all.push_back({r1, r2, std::fabs(errorPercent(setting.vout(values[r1].ohms, values[r2].ohms), c.vout))});
        std::stable_sort(all.begin(), all.end(), [](const Tried& a, const Tried& b) { return a.absError < b.absError; });
        const double middle = (std::log10(c.lowestSum) + std::log10(c.highestSum)) / 2;
        // The first eight choices, with the error of each.
        std::vector<std::string> choices;
        std::vector<float> choiceErrors;
        for (size_t i = 0; i < all.size() && choices.size() < 8; ++i) {
            const std::string choice = choiceOfPair({values[all[i].r1], values[all[i].r2]});
            if (std::find(choices.begin(), choices.end(), choice) == choices.end()) {
                choices.push_back(choice);
                choiceErrors.push_back(all[i].absError);
            }
        }
        // Each choice's pairs differ in error by rounding alone: of those, the one nearest the middle.
        std::map<std::string, std::string> shown;
        for (size_t k = 0; k < choices.size(); ++k) {
            double nearest = INFINITY;
            for (const Tried& tried : all) {
                const Pair pair{values[tried.r1], values[tried.r2]};
                if (std::fabs(tried.absError - choiceErrors[k]) > 1e-3f || choiceOfPair(pair) != choices[k])
                    continue;
                const double d = std::fabs(std::log10(double(pair.r1.ohms + pair.r2.ohms)) - middle);
                if (d < nearest) {
                    nearest = d;
                    shown[choices[k]] = pair.r1.text + " over " + pair.r2.text;
                }
            }
        }

        BestPairs best = bestPairs(*c.series, {.vin = c.vin, .vout = c.vout, .lowestSum = c.lowestSum,
                                               .highestSum = c.highestSum, .count = 8, .distinctChoices = true,
                                               .regulator = c.regulator, .leastR1Current = c.least});
        ASSERT_EQ(best.pairs.size(), choices.size());
        for (size_t i = 0; i < choices.size(); ++i) {
            const Pair& pair = best.pairs[i];
            SCOPED_TRACE(pair.r1.text + " over " + pair.r2.text);
            EXPECT_EQ(choiceOfPair(pair), choices[i]);
            EXPECT_EQ(pair.r1.text + " over " + pair.r2.text, shown[choices[i]]);
            EXPECT_EQ(pair.outsideTolerance, std::fabs(pair.errorPercent) > c.series->tolerance() * 100);
        }
    }
}

TEST(BestPairs, ANoteWhereNoDividerOrNoPairFits)
{
    struct Case { float vin, vout, lowestSum, highestSum; const char* note; };
    const Case cases[] = {
        {5, 5, 1000, 1000000, "Vout must be below Vin for a divider"},
        {5, 10, 1000, 1000000, "Vout must be below Vin for a divider"},
        {0, 3.3f, 1000, 1000000, "Vout must be below Vin for a divider"},
        {5, 0, 1000, 1000000, "Vout must be above 0 V for a divider"},
        {5, -1, 1000, 1000000, "Vout must be above 0 V for a divider"},
        {INFINITY, 3.3f, 1000, 1000000, "Vin must be a finite number for a divider"},
        {5, 3.3f, 1000000, 1000, "The range of R1 + R2 is empty: its lowest end is above its highest"},
        {5, 3.3f, NAN, 1000, "The range of R1 + R2 is empty: its lowest end is above its highest"},
        {5, 3.3f, 1, 1.5f, "No two 5% values add up to an R1 + R2 within the range"},
        {3.3f, 1e-30f, 1, 100000000, "No two 5% values within the range come within 50% of the wanted Vout"},
        {100, 0.01f, 2000, 2000, "No two 5% values within the range come within 50% of the wanted Vout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("%g V to %g V, %g to %g", c.vin, c.vout, c.lowestSum, c.highestSum));
        BestPairs best = bestPairs(fivePercent(), {c.vin, c.vout, c.lowestSum, c.highestSum, 8});
        EXPECT_EQ(best.note, c.note);
        EXPECT_TRUE(best.pairs.empty());
    }
}

TEST(ErrorText, SignedWithThreeDecimals)
{
    EXPECT_EQ(errorText(2.0408163f), "+2.041%");
    EXPECT_EQ(errorText(-0.0416493f), "-0.042%");
    EXPECT_EQ(errorText(0), "+0.000%");
}
