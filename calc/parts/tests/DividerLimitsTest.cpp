/// \file The sentence for inputs no divider can meet, and the worst-case power with its rating,
/// against powers worked out by hand (P = Vin² · R / (R + other)², the other at its lower edge).
#include "calc/parts/DividerLimits.h"

#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace parts;

TEST(ImpossibleInputSentence, NamesWhatNoDividerCanMeet)
{
    struct Case { SolveFor computed; float vin, vout, r1, r2; const char* sentence; };
    const char* const none = "";
    const Case cases[] = {
        {SolveForVout, 10, 0, 4700, 4700, none},
        {SolveForVout, 0, 0, 4700, 4700, none},
        {SolveForVout, 10, 0, 0, 4700, "R1 must be above 0 \u03A9 for a divider"},
        {SolveForVout, 10, 0, 4700, -5, "R2 must be above 0 \u03A9 for a divider"},
        {SolveForVout, 10, 0, 4700, INFINITY, "R2 must be finite for a divider"},
        {SolveForVin, 0, 5, 4700, 0, "R2 must be above 0 \u03A9 for a divider"},
        {SolveForVin, 0, 0, 4700, 4700, none},
        // A computed resistor: its own value is never blamed, the voltages are.
        {SolveForR1, 5, 10, -2350, 4700, "Vout must be below Vin for a divider"},
        {SolveForR1, 5, 5, INFINITY, 4700, "Vout must be below Vin for a divider"},
        {SolveForR1, 5, 0, INFINITY, 4700, "Vout must be above 0 V for a divider"},
        {SolveForR1, 12, 7, 7142.857f, 10000, none},
        {SolveForR1, 12, 7, 0, 0, "R2 must be above 0 \u03A9 for a divider"},
        {SolveForR2, 12, 12, 1000, INFINITY, "Vout must be below Vin for a divider"},
        {SolveForR2, 12, 7, NAN, 1400, "R1 must be above 0 \u03A9 for a divider"},
        {SolveForR2, INFINITY, 7, 1000, 0, "Vin must be a finite number for a divider"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("computed %d: Vin %g, Vout %g, R1 %g, R2 %g", static_cast<int>(c.computed),
                                        c.vin, c.vout, c.r1, c.r2));
        auto sentence = impossibleInputSentence(c.computed, c.vin, c.vout, c.r1, c.r2);
        EXPECT_EQ(sentence.value_or(""), c.sentence);
        EXPECT_EQ(sentence.has_value(), *c.sentence != '\0');
    }
}

TEST(WorstCasePower, TheLargestPowerWithinTheTolerances)
{
    struct Case { float vin, r1, t1, r2, t2; double r1Watts, r2Watts; };
    const Case cases[] = {
        // Equal resistors: each at the other's lower edge, 100 / (4 · 4465).
        {10, 4700, 0.05f, 4700, 0.05f, 0.005599104, 0.005599104},
        // R1 1K, R2 2K: R1 at 1050 over 1900 (25 · 1050 / 2950²); R2 at 1900 over 950.
        {5, 1000, 0.05f, 2000, 0.05f, 0.003016375, 0.005847953},
        // R2's lower edge 1029.6 lies within R1's edges 950 to 1050, so R1 takes the most there,
        // 100 / (4 · 1029.6), more than at any corner (the largest corner, 1050 over 1029.6,
        // gives 0.024278938).
        {10, 1000, 0.05f, 1040, 0.01f, 0.024281274, 0.026273241},
        {0, 1000, 0.05f, 1000, 0.05f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("Vin %g, R1 %g, R2 %g", c.vin, c.r1, c.r2));
        auto worst = worstCasePower(c.vin, c.r1, c.t1, c.r2, c.t2);
        ASSERT_TRUE(worst);
        EXPECT_NEAR(worst->r1Watts, c.r1Watts, 1e-6 * c.r1Watts);
        EXPECT_NEAR(worst->r2Watts, c.r2Watts, 1e-6 * c.r2Watts);
    }
    EXPECT_FALSE(worstCasePower(10, 0, 0.05f, 1000, 0.05f));
    EXPECT_FALSE(worstCasePower(10, 1000, 0.05f, -1000, 0.05f));
    EXPECT_FALSE(worstCasePower(10, 1000, 0.05f, INFINITY, 0.05f));
    EXPECT_FALSE(worstCasePower(INFINITY, 1000, 0.05f, 1000, 0.05f));
    EXPECT_FALSE(worstCasePower(1e30f, 1000, 0.05f, 1000, 0.05f)) << "a power beyond a float is no figure";
}

TEST(WorstCasePower, TheSmallestRatingThatFits)
{
    // Two 100 Ω at 5 %: each takes Vin² / 380 at worst.
    struct Case { float vin; PowerRating rating; const char* text; };
    const Case cases[] = {
        {5, PowerRating::EighthWatt, "1/8 W"},      // 0.0658 W
        {9, PowerRating::QuarterWatt, "1/4 W"},     // 0.2132 W
        {12, PowerRating::HalfWatt, "1/2 W"},       // 0.3789 W
        {24, PowerRating::AboveHalfWatt, "above 1/2 W"}, // 1.5158 W
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto worst = worstCasePower(c.vin, 100, 0.05f, 100, 0.05f);
        ASSERT_TRUE(worst);
        EXPECT_EQ(worst->r1Rating, c.rating);
        EXPECT_EQ(worst->r2Rating, c.rating);
        EXPECT_EQ(ratingText(c.rating), c.text);
    }
    // A rating holds up to its own figure.
    EXPECT_EQ(ratingFor(0.125f), PowerRating::EighthWatt);
    EXPECT_EQ(ratingFor(std::nextafter(0.125f, 1.0f)), PowerRating::QuarterWatt);
    EXPECT_EQ(ratingFor(0.25f), PowerRating::QuarterWatt);
    EXPECT_EQ(ratingFor(0.5f), PowerRating::HalfWatt);
    EXPECT_EQ(ratingFor(std::nextafter(0.5f, 1.0f)), PowerRating::AboveHalfWatt);
    EXPECT_EQ(ratingFor(NAN), PowerRating::AboveHalfWatt);
}
