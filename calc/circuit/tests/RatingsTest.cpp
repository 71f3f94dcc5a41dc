/// \file The worst-case power and voltage of each resistor in its circuit, and the rating it needs.
///
/// Expected figures come from calc/circuit/tests/circuit_oracle.py: a search over a fine grid of each
/// resistor's range found where each power is largest, and the figure there was worked out in
/// exact rational arithmetic (Python's fractions) and rounded once to binary32.
#include "calc/circuit/Ratings.h"

#include "calc/parts/DividerLimits.h"
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ratings;

namespace {

void expectNear(float actual, double expected)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1.2e-6) << "expected " << expected;
}

} // namespace

TEST(DividerStress, PowerAndVoltageOfEachResistorWithALoad)
{
    struct Case { float vin, r1, t1, r2, t2, rl; double r1Watts, r2Watts, r1Volts, r2Volts; };
    const Case cases[] = {
        // RL equal to R2.
        {10, 1000, 0.05f, 1000, 0.05f, 1000, 0.04599404335021973, 0.01209573820233345, 6.830692291259766,
         3.5029191970825195},
        // A heavy load: R1's worst power now comes at its lower edge nearest R2‖RL.
        {24, 100, 0.05f, 1000, 0.05f, 150, 1.09940505027771, 0.20180629193782806, 10.744186401367188,
         13.922652244567871},
        {5, 4700, 0.05f, 9100, 0.05f, 1000000, 0.0006763629498891532, 0.0012501035816967487, 1.8269786834716797,
         3.397294044494629},
        // No load, R2's lower edge inside R1's range.
        {10, 1000, 0.05f, 1040, 0.01f, noLoad, 0.024281274527311325, 0.026273241266608238, 5.049047946929932,
         5.250949859619141},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("Vin %g, R1 %g, R2 %g, RL %g", c.vin, c.r1, c.r2, c.rl));
        auto stress = dividerStress(c.vin, c.r1, c.t1, c.r2, c.t2, c.rl);
        ASSERT_TRUE(stress);
        expectNear(stress->r1.watts, c.r1Watts);
        expectNear(stress->r2.watts, c.r2Watts);
        expectNear(stress->r1.volts, c.r1Volts);
        expectNear(stress->r2.volts, c.r2Volts);
    }
    EXPECT_FALSE(dividerStress(10, 0, 0.05f, 1000, 0.05f, noLoad));
    EXPECT_FALSE(dividerStress(10, 1000, 0.05f, NAN, 0.05f, noLoad));
    EXPECT_FALSE(dividerStress(10, 1000, 0.05f, 1000, 0.05f, -1));
    EXPECT_FALSE(dividerStress(INFINITY, 1000, 0.05f, 1000, 0.05f, noLoad));
    // RL 0 takes all of Vin across R1 and leaves R2 nothing.
    auto shorted = dividerStress(10, 1000, 0.05f, 1000, 0.05f, 0);
    ASSERT_TRUE(shorted);
    expectNear(shorted->r1.watts, 100.0 / 950);
    EXPECT_EQ(shorted->r2.watts, 0);
    EXPECT_EQ(shorted->r2.volts, 0);
}

TEST(DividerStress, NoLoadGivesTheWorstCasePowerAsBefore)
{
    struct Case { float vin, r1, t1, r2, t2; };
    const Case cases[] = {{10, 4700, 0.05f, 4700, 0.05f}, {4.851f, 4700, 0.05f, 10000, 0.05f},
                          {10, 1000, 0.05f, 1040, 0.01f}, {-12, 100, 0.01f, 220, 0.05f}, {0, 1, 0.05f, 1, 0.05f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("Vin %g, R1 %g, R2 %g", c.vin, c.r1, c.r2));
        auto before = parts::worstCasePower(c.vin, c.r1, c.t1, c.r2, c.t2);
        auto now = dividerStress(c.vin, c.r1, c.t1, c.r2, c.t2, noLoad);
        ASSERT_TRUE(before && now);
        EXPECT_EQ(now->r1.watts, before->r1Watts);
        EXPECT_EQ(now->r2.watts, before->r2Watts);
    }
}

TEST(RegulatorStress, TheReferenceIsHeldNotTheOutput)
{
    struct Case { Regulator regulator; float r1, t1, r2, t2; double r1Watts, r2Watts, r1Volts, r2Volts; };
    const Case cases[] = {
        // A pin held at 3.3 V puts 595.5 µW into R1 at 4935 Ω over 9500 Ω, where the plain
        // divider holding its computed Vin of 4.851 V gives 557.335 µW.
        {{DividerMode::FeedbackPin, 3.3f, 0, 0}, 4700, 0.05f, 10000, 0.05f, 0.000595480844, 0.00114631571, 1.71426308,
         3.29999995},
        {{DividerMode::FeedbackPin, 0.8f, 0.01f, 0}, 31600, 0.01f, 10000, 0.01f, 0.000212598796, 6.59458601e-05,
         2.6048615, 0.808000028},
        {{DividerMode::FeedbackPin, 0.6f, 0.02f, 1e-6f}, 100000, 0.01f, 20000, 0.01f, 0.000102837206, 1.89163657e-05,
         3.22281837, 0.612000048},
        {{DividerMode::AdjustPin, 1.25f, 0.04f, 50e-6f}, 240, 0.01f, 720, 0.01f, 0.00711279456, 0.0221691597, 1.29999995,
         4.01514769},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("Vref %g, R1 %g, R2 %g", c.regulator.vref, c.r1, c.r2));
        auto stress = regulatorStress(c.regulator, c.r1, c.t1, c.r2, c.t2);
        ASSERT_TRUE(stress);
        expectNear(stress->r1.watts, c.r1Watts);
        expectNear(stress->r2.watts, c.r2Watts);
        expectNear(stress->r1.volts, c.r1Volts);
        expectNear(stress->r2.volts, c.r2Volts);
    }
    auto plain = parts::worstCasePower(4.851f, 4700, 0.05f, 10000, 0.05f);
    ASSERT_TRUE(plain);
    EXPECT_EQ(foundation::format("%.3f", plain->r1Watts * 1e6), "557.335");
    EXPECT_FALSE(regulatorStress({DividerMode::FeedbackPin, 0.8f, 0, 0}, 1000, 0.05f, 0, 0.05f));
    EXPECT_FALSE(regulatorStress({DividerMode::AdjustPin, NAN, 0, 0}, 1000, 0.05f, 1000, 0.05f));
}

TEST(RatingNeeded, TheSmallestStandardRatingAtTheDerating)
{
    struct Case { float watts; int derating; const char* needed; };
    const Case cases[] = {
        {0.03125f, 50, "1/16 W"},                            // exactly half of 1/16 W
        {std::nextafter(0.03125f, 1.0f), 50, "1/10 W"},
        {0.0625f, 100, "1/16 W"},                            // derating 100 %: the rating itself
        {0.1f, 100, "1/8 W"},                                // 0.1f is a little above 1/10
        {0.125f, 100, "1/8 W"},
        {0.4f, 80, "3/4 W"},                                 // 0.4f is a little above 80 % of 1/2
        {0.375f, 50, "3/4 W"},
        {0.5f, 50, "1 W"},
        {0.75f, 60, "2 W"},
        {1.8f, 60, "3 W"},
        {2.5f, 50, "5 W"},
        {5, 100, "5 W"},
        {2.6f, 50, "above 5 W"},
        {NAN, 50, "above 5 W"},
        {0, 50, "1/20 W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(foundation::format("%.9g W at %d %%", double(c.watts), c.derating));
        EXPECT_EQ(ratingNeededText(c.watts, c.derating), c.needed);
    }
    // Every standard rating is reached, in order.
    std::string previous;
    for (const StandardRating& rating : standardRatings()) {
        // The largest float not above the rating (1/3 rounds up to a float a little above it).
        float full = static_cast<float>(double(rating.numerator) / rating.denominator);
        if (double(full) * rating.denominator > rating.numerator)
            full = std::nextafter(full, 0.0f);
        EXPECT_EQ(ratingNeededText(full, 100), rating.text) << "after " << previous;
        previous = rating.text;
    }
}

TEST(Packages, WorkingVoltageAgainstTheLargestVoltage)
{
    // 230 V over 1M / 1M 1 %: R1 sees up to 116.2 V, over an 0603's 75 V, within an 0805's 150 V.
    auto stress = dividerStress(230, 1000000, 0.01f, 1000000, 0.01f, noLoad);
    ASSERT_TRUE(stress);
    expectNear(stress->r1.volts, 230.0 * 1010000 / 2000000);
    const Package& p0603 = packages()[1];
    const Package& p0805 = packages()[2];
    EXPECT_EQ(p0603.name, "0603");
    EXPECT_TRUE(exceedsWorkingVoltage(stress->r1.volts, p0603));
    EXPECT_FALSE(exceedsWorkingVoltage(stress->r1.volts, p0805));
    // The limit itself is allowed.
    EXPECT_FALSE(exceedsWorkingVoltage(75, p0603));
    EXPECT_EQ(packages()[defaultPackage].name, "leaded 1/4 W");
}
