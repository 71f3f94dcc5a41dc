/// \file Readable figures, and the sentences that say what is wrong with inputs in their circuit.
#include "calc/circuit/CircuitText.h"

#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <cmath>

// Each value goes through both formatters, because their prefixes differ. Volts step down to milli
// and micro but never up, so 3099.2754 stays "3099V". Ohms step up to k and M but never down, so
// 0.012345 stays "0.01235Ω".
TEST(ReadableFigures, FourSignificantDigitsWithTheirPrefix)
{
    struct Case { float value; const char *volts, *ohms; };
    // Rounding to four digits can change the width or the prefix: 9.99951 becomes 10.00, with one
    // decimal fewer, and 999.96 µV becomes 1.000mV. Zero takes no prefix, and infinities and NaN
    // show a dash in place of a figure.
    const Case cases[] = {
        {0.012345f, "12.35mV", "0.01235\u03A9"}, // "0.012V" in the three-decimal form
        {100e-6f, "100.0\u00B5V", "0.0001000\u03A9"},
        {3.2971015f, "3.297V", "3.297\u03A9"},
        {12.5f, "12.50V", "12.50\u03A9"},
        {3099.2754f, "3099V", "3.099k\u03A9"},
        {999.96e-6f, "1.000mV", "0.001000\u03A9"}, // rounds up into the next prefix
        {9.99951f, "10.00V", "10.00\u03A9"},
        {999999.9f, "1000000V", "1.000M\u03A9"},
        {0.5e-6f, "0.5000\u00B5V", "0.0000005000\u03A9"},
        {-0.0123f, "-12.30mV", "-0.01230\u03A9"},
        {0, "0.000V", "0.000\u03A9"},
        {INFINITY, "\u2013", "\u2013"},
        {NAN, "\u2013", "\u2013"},
    };
    for (const auto& c : cases) {
        // Nine significant digits tell any two floats apart. Plain %g would show 999999.9 as
        // 1e+06.
        SCOPED_TRACE(foundation::format("%.9g", double(c.value)));
        EXPECT_EQ(readableVolts(c.value), c.volts);
        EXPECT_EQ(readableOhms(c.value), c.ohms);
    }
    EXPECT_EQ(readableAmperes(50e-6f), "50.00\u00B5A");
    // A readout keeps the solver's form where it shows four digits already.
    EXPECT_EQ(readoutVolts(12.345f), "12.345V");
    // From 1 V up, in either sign, three decimals already show at least four digits, so the
    // solver's form stands.
    EXPECT_EQ(readoutVolts(1), "1.000V");
    EXPECT_EQ(readoutVolts(-2), "-2.000V");
    // The form is chosen from the value before rounding: 0.99994 is below 1 V and so reads
    // 999.9mV, where three decimals would have shown 1.000V.
    EXPECT_EQ(readoutVolts(0.99994f), "999.9mV");
    EXPECT_EQ(readoutVolts(0.012345f), "12.35mV");
    EXPECT_EQ(readoutVolts(INFINITY), "\u2013");
    EXPECT_EQ(readableWatts(0.000595480844f), "595.5\u00B5W");
    // The argument is already in percent, not a fraction, and the sign is written even for a gain
    // or for zero.
    EXPECT_EQ(readablePercent(-0.30897f), "-0.3090%");
    EXPECT_EQ(readablePercent(1), "+1.000%");
    EXPECT_EQ(readablePercent(0), "+0.000%");
}

TEST(Sentences, NoStandardValueSaysWhyInWords)
{
    struct Case { float ohms; const char* note; };
    // The sign is judged before the size, so minus infinity gets the "negative" sentence and not
    // the "infinite" one. A usable value gives no note, which value_or turns into "" for the
    // comparison.
    const Case cases[] = {
        {-6000, "R1 would have to be negative: no standard value applies"},
        {-INFINITY, "R1 would have to be negative: no standard value applies"},
        {INFINITY, "R1 would have to be infinite: no standard value applies"},
        {NAN, "R1 cannot be computed from these inputs: no standard value applies"},
        {0, "R1 would have to be 0 \u03A9: no standard value applies"},
        {4700, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("%g", double(c.ohms)));
        EXPECT_EQ(noStandardValueNote("R1", c.ohms).value_or(""), c.note);
    }
}

TEST(Sentences, BestPairsNameTheMissingFigure)
{
    // The two flags tell whether Vin and the wanted Vout are given, in that order.
    EXPECT_EQ(missingForPairs(DividerMode::Divider, false, true).value_or(""), "Best pairs need Vin");
    EXPECT_EQ(missingForPairs(DividerMode::Divider, true, false).value_or(""), "Best pairs need the wanted Vout");
    EXPECT_EQ(missingForPairs(DividerMode::Divider, false, false).value_or(""), "Best pairs need Vin and the wanted Vout");
    EXPECT_FALSE(missingForPairs(DividerMode::Divider, true, true));
    // A regulator sets its output from Vref: Vin plays no part.
    EXPECT_FALSE(missingForPairs(DividerMode::FeedbackPin, false, true));
    // Both figures are missing here, yet only Vout is named.
    EXPECT_EQ(missingForPairs(DividerMode::AdjustPin, false, false).value_or(""), "Best pairs need the wanted Vout");
}

TEST(Sentences, WhatTheLoadCannotMeet)
{
    // The figure being computed stands as 0 in its column; R2 has no column, as the check does not
    // take it.
    struct Case { SolveFor computed; float vin, vout, r1, rl; const char* sentence; };
    // R2‖RL must be R1·Vout / (Vin − Vout) = 4700 · 3.3 / 1.7, about 9124 Ω. A parallel pair is
    // always below either of its parts, so an RL of 9000 rules out every R2, while 100000 leaves
    // an R2 of about 10.04k.
    const Case cases[] = {
        {SolveForVout, 5, 0, 4700, -1, "RL must be 0 \u03A9 or above"},
        {SolveForVout, 5, 0, 4700, NAN, "RL must be 0 \u03A9 or above"},
        {SolveForVout, 5, 0, 4700, 0, ""}, // a shorted tap gives 0 V, a figure like any other
        {SolveForR1, 5, 3.3f, 0, 0, "RL of 0 \u03A9 shorts the tap: no divider gives Vout above 0 V"},
        {SolveForR2, 5, 3.3f, 4700, 9000,
         "RL 9.000k\u03A9 is at or below the 9.124k\u03A9 that R2\u2016RL must be: no R2 can give Vout"},
        {SolveForR2, 5, 3.3f, 4700, 100000, ""},
        {SolveForR2, 5, 3.3f, 4700, noLoad, ""},
        {SolveForR1, 5, 3.3f, 0, 9000, ""}, // any RL leaves some R1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("computed %d, RL %g", static_cast<int>(c.computed), double(c.rl)));
        EXPECT_EQ(loadProblem(c.computed, c.vin, c.vout, c.r1, c.rl).value_or(""), c.sentence);
    }
}

TEST(Sentences, WhatTheRegulatorCannotMeet)
{
    // The fields are the mode, Vref, its tolerance as a fraction, and the pin current in amperes.
    const Regulator feedback{DividerMode::FeedbackPin, 0.8f, 0.01f, 10e-6f};
    const Regulator adjust{DividerMode::AdjustPin, 1.25f, 0.04f, 50e-6f};
    struct Case { Regulator regulator; SolveFor computed; float vout, r1, r2; const char* sentence; };
    // The first three rows compute Vout, so only the regulator's own figures can be at fault. An
    // output equal to Vref fails too, as nothing is left to drop across the other resistor. The
    // pin current matters to one resistor per mode: at the feedback pin 10 µA through 1M takes 10
    // V of the 4.2 V available, while through 100K it takes 1 V and leaves 3.2 V for an R2 of 25K.
    const Case cases[] = {
        {{DividerMode::FeedbackPin, 0, 0, 0}, SolveForVout, 0, 1000, 1000, "Vref must be a finite figure above 0 V"},
        {{DividerMode::FeedbackPin, 0.8f, -0.01f, 0}, SolveForVout, 0, 1000, 1000, "Vref's tolerance must be 0 % or above"},
        {{DividerMode::AdjustPin, 1.25f, 0, -1e-6f}, SolveForVout, 0, 1000, 1000,
         "The pin current must be a finite figure of 0 A or above"},
        {feedback, SolveForVout, 0, 1000, 1000, ""},
        {adjust, SolveForVin, 5, 240, 720, "A regulator sets its output: compute Vout, R1 or R2, not Vin"},
        {feedback, SolveForR1, 0.5f, 0, 1000, "The output must be above Vref (800.0mV) for a regulator"},
        {feedback, SolveForR2, 0.8f, 1000, 0, "The output must be above Vref (800.0mV) for a regulator"},
        {feedback, SolveForR2, 5, 1000000, 0, "Ifb\u00B7R1 (10.00V) already makes up Vout \u2212 Vref (4.200V): no R2 can give the output"},
        {feedback, SolveForR2, 5, 100000, 0, ""},
        {feedback, SolveForR1, 5, 0, 1000000, ""}, // R1 takes the pin current in its stride
        {adjust, SolveForR1, 3.3f, 0, 100000, "Iadj\u00B7R2 (5.000V) already makes up Vout \u2212 Vref (2.050V): no R1 can give the output"},
        {adjust, SolveForR2, 3.3f, 240, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("mode %d, computed %d, Vout %g", static_cast<int>(c.regulator.mode),
                                        static_cast<int>(c.computed), double(c.vout)));
        EXPECT_EQ(regulatorProblem(c.regulator, c.computed, c.vout, c.r1, c.r2).value_or(""), c.sentence);
    }
}
