/// \file The divider with a load on its tap, its source impedance, the two regulator modes and the
/// likely spread.
///
/// Expected figures come from calc/circuit/tests/circuit_oracle.py, apart from this code: exact rational
/// arithmetic (Python's fractions) on the binary32 inputs, the result rounded once to binary32.
/// The code rounds at every step, so figures agree to a few units in the last place (NearlyEqual).
/// Where a figure must equal another function's bit for bit (no load, no pin current), it is
/// compared exactly.
#include "calc/circuit/CircuitArithmetic.h"

#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Within ten units in the last place of a binary32 value.
void expectNear(float actual, double expected)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1.2e-6) << "expected " << expected;
}

// The same bits: equal, or the same not-a-number.
void expectSameBits(float a, float b) { EXPECT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b)) << a << " " << b; }

void expectSameBits(const BoundedVoltage& a, const BoundedVoltage& b)
{
    expectSameBits(a.value, b.value);
    expectSameBits(a.hi, b.hi);
    expectSameBits(a.lo, b.lo);
}

} // namespace

TEST(LoadOnTheTap, VoutVinAndTheirBounds)
{
    struct Case { float vin, r1, r2, rl, t1, t2; double vout, hi, lo; };
    const Case cases[] = {
        {5, 4700, 9100, 1000000, 0.05f, 0.05f, 3.28691435, 3.39729404, 3.17302132},
        // RL equal to R2 halves it.
        {10, 1000, 1000, 1000, 0.01f, 0.01f, 3.33333325, 3.36677885, 3.3001101},
        {3.3f, 10000, 22000, 47000, 0.01f, 0.05f, 1.97923434, 2.01316524, 1.94329441},
        // RL 0 shorts the tap.
        {12, 4700, 4700, 0, 0.05f, 0.05f, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("Vin %g, R1 %g, R2 %g, RL %g", c.vin, c.r1, c.r2, c.rl));
        const BoundedVoltage v = loadedVoutGiven(c.vin, c.r1, c.r2, c.rl, c.t1, c.t2);
        expectNear(v.value, c.vout);
        expectNear(v.hi, c.hi);
        expectNear(v.lo, c.lo);
    }

    struct VinCase { float vout, r1, r2, rl, t; double vin, hi, lo; };
    const VinCase vinCases[] = {
        {3.3f, 4700, 9100, 1000000, 0.05f, 5.01990557, 5.20009089, 4.85680676},
        {2, 1000, 1000, 1000, 0.01f, 6, 6.06040382, 5.94039583},
    };
    for (const auto& c : vinCases) {
        SCOPED_TRACE(foundation::format("Vout %g, RL %g", c.vout, c.rl));
        const BoundedVoltage v = loadedVinGiven(c.vout, c.r1, c.r2, c.rl, c.t, c.t);
        expectNear(v.value, c.vin);
        expectNear(v.hi, c.hi);
        expectNear(v.lo, c.lo);
    }
}

TEST(LoadOnTheTap, TheChangeItMakes)
{
    // 5 V over 4.7K / 9.1K: 3.297 V unloaded, 3.287 V with 1 MΩ on the tap, 0.31 % less.
    const float unloaded = nominalVout(5, 4700, 9100);
    const float loaded = loadedVoutGiven(5, 4700, 9100, 1000000, 0.05f, 0.05f).value;
    EXPECT_EQ(foundation::format("%.3f %.3f", double(unloaded), double(loaded)), "3.297 3.287");
    expectNear(loadChangePercent(4700, 9100, 1000000), -0.3089699532680237);
    expectNear(loadChangePercent(1000, 1000, 1000), -100.0 / 3);
    EXPECT_EQ(loadChangePercent(1000, 1000, 0), -100);
    EXPECT_EQ(loadChangePercent(4700, 9100, noLoad), 0);
}

TEST(LoadOnTheTap, NoLoadIsThePlainDividerBitForBit)
{
    struct Case { float vin, vout, r1, r2, t1, t2; };
    const Case cases[] = {
        {10, 5, 4700, 4700, 0.05f, 0.05f}, {20000, 6003.447f, 2200, 943.631f, 0.05f, 0.05f},
        {5, 3.3f, 4700, 9100, 0.01f, 0.05f}, {12, 7, 1000, 0, 0.05f, 0.01f}, {0, 0, 0, 0, 0.05f, 0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("Vin %g, Vout %g, R1 %g, R2 %g", c.vin, c.vout, c.r1, c.r2));
        expectSameBits(loadedVoutGiven(c.vin, c.r1, c.r2, noLoad, c.t1, c.t2), voutGiven(c.vin, c.r1, c.r2, c.t1, c.t2));
        expectSameBits(loadedVinGiven(c.vout, c.r1, c.r2, noLoad, c.t1, c.t2), vinGiven(c.vout, c.r1, c.r2, c.t1, c.t2));
        expectSameBits(loadedR1Given(c.vin, c.vout, c.r2, noLoad), r1Given(c.vin, c.vout, c.r2));
        expectSameBits(loadedR2Given(c.vin, c.vout, c.r1, noLoad), r2Given(c.vin, c.vout, c.r1));
    }
}

TEST(LoadOnTheTap, ResistorsThatGiveVoutWithTheLoad)
{
    expectNear(loadedR1Given(5, 3.3f, 9100, 1000000), 4645.60400390625);
    // R2‖RL must be 9123.53 Ω: with RL 100 kΩ, R2 is a little larger.
    expectNear(loadedR2Given(5, 3.3f, 4700, 100000), 10039.484375);
    // RL at or below the R2‖RL needed: no R2 can do it, infinite or negative.
    EXPECT_TRUE(std::isinf(loadedR2Given(5, 3.3f, 4700, r2Given(5, 3.3f, 4700))));
    EXPECT_LT(loadedR2Given(5, 3.3f, 4700, 9000), 0);
    EXPECT_LE(loadedR2Given(5, 3.3f, 4700, 0), 0);
    // RL 0: nothing on the tap's side to divide against.
    EXPECT_EQ(loadedR1Given(5, 3.3f, 9100, 0), 0);
}

TEST(SourceImpedance, ParallelOfWhatMeetsAtTheTap)
{
    struct Case { float r1, r2, rl; double ohms; };
    const Case cases[] = {
        {4700, 9100, noLoad, 3099.275390625},
        {4700, 9100, 1000000, 3089.699462890625},
        {1000, 1000, 1000, 333.3333435058594},
        {4700, 9100, 0, 0},
        {0, 0, noLoad, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("R1 %g, R2 %g, RL %g", c.r1, c.r2, c.rl));
        expectNear(sourceImpedance(c.r1, c.r2, c.rl), c.ohms);
    }
}

TEST(Regulator, OutputAndItsBoundsOverResistorsAndVref)
{
    struct Case { Regulator regulator; float r1, t1, r2, t2; double vout, hi, lo; };
    const Case cases[] = {
        {{DividerMode::FeedbackPin, 0.8f, 0.01f, 0}, 31600, 0.01f, 10000, 0.01f, 3.32800007, 3.41286135, 3.24516129},
        {{DividerMode::FeedbackPin, 0.6f, 0.02f, 1e-6f}, 100000, 0.01f, 20000, 0.01f, 3.70000005, 3.83481836, 3.56878233},
        // The classic adjust pin: 1.25 V ± 4 %, 50 µA out of the pin.
        {{DividerMode::AdjustPin, 1.25f, 0.04f, 50e-6f}, 240, 0.01f, 720, 0.01f, 5.03599977, 5.31514788, 4.7643528},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("Vref %g, R1 %g, R2 %g", c.regulator.vref, c.r1, c.r2));
        const BoundedVoltage v = regulatorOutput(c.regulator, c.r1, c.r2, c.t1, c.t2);
        expectNear(v.value, c.vout);
        expectNear(v.hi, c.hi);
        expectNear(v.lo, c.lo);
    }
}

TEST(Regulator, FeedbackWithoutPinCurrentIsThePlainVinFromVoutEqualVref)
{
    struct Case { float vref, r1, r2, t1, t2; };
    const Case cases[] = {{3.3f, 4700, 10000, 0.05f, 0.05f}, {0.8f, 31600, 10000, 0.01f, 0.01f},
                          {1.25f, 1000, 0, 0.05f, 0.05f}, {0, 1000, 1000, 0.05f, 0.05f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("Vref %g, R1 %g, R2 %g", c.vref, c.r1, c.r2));
        const Regulator exact{DividerMode::FeedbackPin, c.vref, 0, 0};
        expectSameBits(regulatorOutput(exact, c.r1, c.r2, c.t1, c.t2), vinGiven(c.vref, c.r1, c.r2, c.t1, c.t2));
        expectSameBits(regulatorR1Given(exact, 5, c.r2), r1Given(5, c.vref, c.r2));
        expectSameBits(regulatorR2Given(exact, 5, c.r1), r2Given(5, c.vref, c.r1));
    }
    // The issue's own figure: 4.851 V from 3.3 V over R1 4.7K, R2 10K.
    const Regulator holding{DividerMode::FeedbackPin, 3.3f, 0, 0};
    EXPECT_EQ(foundation::format("%.3f", double(regulatorOutput(holding, 4700, 10000, 0.05f, 0.05f).value)), "4.851");
}

TEST(Regulator, ResistorsForAWantedOutput)
{
    struct Case { Regulator regulator; float vout, other; double r1, r2; };
    const Case cases[] = {
        {{DividerMode::FeedbackPin, 0.8f, 0, 0}, 3.3f, 10000, 31249.998046875, 3200.000244140625},
        {{DividerMode::FeedbackPin, 0.6f, 0, 1e-6f}, 5, 20000, 141935.484375, 2739.72607421875},
        {{DividerMode::AdjustPin, 1.25f, 0, 50e-6f}, 5, 240, 80.25682067871094, 713.1537475585938},
        // Vref above the wanted output: both negative.
        {{DividerMode::FeedbackPin, 0.8f, 0, 0}, 0.5f, 10000, -3750.0, -26666.666015625},
        // Ifb·R1 = 10 V alone is more than Vout − Vref: R2 negative.
        {{DividerMode::FeedbackPin, 0.8f, 0, 10e-6f}, 5, 1000000, 388888.90625, -137931.046875},
        // Iadj·R2 = 5 V alone is more than Vout − Vref: R1 negative.
        {{DividerMode::AdjustPin, 1.25f, 0, 50e-6f}, 3.3f, 100000, -42372.8828125, 32800.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("mode %d, Vref %g, Vout %g, other %g", static_cast<int>(c.regulator.mode),
                                        c.regulator.vref, c.vout, c.other));
        // R1 from R2 = other; R2 from R1 = other.
        expectNear(regulatorR1Given(c.regulator, c.vout, c.other), c.r1);
        expectNear(regulatorR2Given(c.regulator, c.vout, c.other), c.r2);
    }
    // The current through R1: the adjust pin's reference across it, or the feedback pin's across
    // R2 with the pin's own current beside it (0.8 / 10000 + 1e-6, rounded once per step).
    EXPECT_EQ(currentThroughR1({DividerMode::AdjustPin, 1.25f, 0, 50e-6f}, 250, 720), 0.005f);
    EXPECT_EQ(currentThroughR1({DividerMode::FeedbackPin, 0.8f, 0, 1e-6f}, 30000, 10000), 0.8f / 10000 + 1e-6f);
}

TEST(Spread, TheCentralShareOfBuildsWithUniformParts)
{
    struct Case { float volts, r1, r2, rl, t1, t2; double sigma, lo, hi; };
    const Case cases[] = {
        // Two equal 5 % parts: σ 0.102 V, yet ±3σ (0.306 V) would reach past the worst case
        // (±0.25 V); the central 99.73 % is ±0.237 V.
        {5, 4700, 4700, noLoad, 0.05f, 0.05f, 0.102062074, 4.76299, 5.23701},
        {3.2971015f, 4700, 9100, noLoad, 0.01f, 0.05f, 0.033058043, 3.23233533, 3.36186767},
        {3.28691316f, 4700, 9100, 1000000, 0.05f, 0.05f, 0.0457681627, 3.18063068, 3.39319563},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("%g V, R1 %g, R2 %g, RL %g", c.volts, c.r1, c.r2, c.rl));
        const Spread spread = dividerSpread(c.volts, c.r1, c.r2, c.rl, c.t1, c.t2);
        EXPECT_NEAR(spread.sigma, c.sigma, c.sigma * 1e-5);
        EXPECT_NEAR(spread.lo, c.lo, 2e-6 * c.volts);
        EXPECT_NEAR(spread.hi, c.hi, 2e-6 * c.volts);
    }
    // Within the worst case, which it never passes.
    const BoundedVoltage worst = voutGiven(10, 4700, 4700, 0.05f, 0.05f);
    const Spread spread = dividerSpread(worst.value, 4700, 4700, noLoad, 0.05f, 0.05f);
    EXPECT_GT(spread.lo, worst.lo);
    EXPECT_LT(spread.hi, worst.hi);
    // Exact parts: no spread at all.
    const Spread none = dividerSpread(5, 1000, 1000, noLoad, 0, 0);
    EXPECT_EQ(none.lo, 5);
    EXPECT_EQ(none.hi, 5);
}

TEST(Spread, ARegulatorsOutputOverItsResistorsAndVref)
{
    struct Case { Regulator regulator; float r1, t1, r2, t2; double sigma, lo, hi; };
    const Case cases[] = {
        {{DividerMode::FeedbackPin, 0.8f, 0.01f, 0}, 31600, 0.01f, 10000, 0.01f, 0.0281999714, 3.25528836, 3.40071177},
        {{DividerMode::FeedbackPin, 0.6f, 0.02f, 1e-6f}, 100000, 0.01f, 20000, 0.01f, 0.048459606, 3.58330989, 3.81669021},
        {{DividerMode::AdjustPin, 1.25f, 0.04f, 50e-6f}, 240, 0.01f, 720, 0.01f, 0.119498435, 4.78703928, 5.28496027},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("Vref %g, R1 %g, R2 %g", c.regulator.vref, c.r1, c.r2));
        const Spread spread = regulatorSpread(c.regulator, c.r1, c.r2, c.t1, c.t2);
        EXPECT_NEAR(spread.sigma, c.sigma, c.sigma * 1e-5);
        EXPECT_NEAR(spread.lo, c.lo, 2e-6 * c.hi);
        EXPECT_NEAR(spread.hi, c.hi, 2e-6 * c.hi);
        const BoundedVoltage worst = regulatorOutput(c.regulator, c.r1, c.r2, c.t1, c.t2);
        EXPECT_GT(spread.lo, worst.lo);
        EXPECT_LT(spread.hi, worst.hi);
    }
}
