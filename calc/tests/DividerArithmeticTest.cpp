/// \file The divider's arithmetic on plain floats: the choice by "?" marks, the four quantities and their bounds.
#include "calc/DividerArithmetic.h"

#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string threeDecimals(float x) { return foundation::format("%.3f", double(x)); }

} // namespace

TEST(QuantityMarked, TheOneMarkedQuantityVoutWhenNoneAndNothingForTwo)
{
    // Every combination of marks on R1, R2, Vin and Vout, against the rule: no mark but perhaps
    // Vout's gives Vout; exactly one mark elsewhere names that quantity; anything else, nothing.
    for (int marks = 0; marks < 16; ++marks) {
        const bool r1 = marks & 1, r2 = marks & 2, vin = marks & 4, vout = marks & 8;
        SCOPED_TRACE("R1 " + std::to_string(r1) + " R2 " + std::to_string(r2) + " Vin " + std::to_string(vin) +
                     " Vout " + std::to_string(vout));
        SolveFor expected = SolveForUnset;
        if (!r1 && !r2 && !vin)
            expected = SolveForVout;
        else if (r1 + r2 + vin + vout == 1)
            expected = r1 ? SolveForR1 : r2 ? SolveForR2 : SolveForVin;
        EXPECT_EQ(quantityMarked(r1, r2, vin, vout), expected);
    }
}

TEST(ToleranceFraction, EachWheelRowHasItsOwnAndOneTheWheelLacksIsFivePercent)
{
    struct Case { int32_t row; float fraction; };
    const Case cases[] = {
        {0, 0.01f}, {1, 0.05f}, {2, 0.001f}, {3, 0.0025f}, {4, 0.005f}, {5, 0.02f}, {6, 0.1f}, {7, 0.2f},
        {8, 0.05f}, {-1, 0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(toleranceFraction(c.row), c.fraction);
    }
}

// Expected texts were worked out apart from this code, in exact rational arithmetic (Python's
// fractions) with every operation rounded once to the nearest binary32 value, and the fused
// steps rounded once over the exact r·t + r. The last cases of each table are ones where two
// roundings in place of one fused step change a text, given beside them.
TEST(DividerArithmetic, VoutAndItsBounds)
{
    struct Case { float vin, r1, r2, t1, t2; const char *vout, *hi, *lo; };
    const Case cases[] = {
        {10, 4700, 4700, 0.05f, 0.05f, "5.000", "5.250", "4.750"},
        {10, 4700, 4700, 0.01f, 0.01f, "5.000", "5.050", "4.950"},
        {10, 1000, 0, 0.05f, 0.05f, "0.000", "0.000", "0.000"},
        // Unfused: Hi 6432.150 (R2 + R2·t2 rounded twice), Lo 5591.540 (R2 − R2·t2 likewise).
        {20000, 2200, 943.631f, 0.05f, 0.05f, "6003.447", "6432.151", "5591.539"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Vin ") + threeDecimals(c.vin) + ", R1 " + threeDecimals(c.r1) + ", R2 " +
                     threeDecimals(c.r2));
        const BoundedVoltage vout = voutGiven(c.vin, c.r1, c.r2, c.t1, c.t2);
        EXPECT_EQ(threeDecimals(vout.value), c.vout);
        EXPECT_EQ(threeDecimals(vout.hi), c.hi);
        EXPECT_EQ(threeDecimals(vout.lo), c.lo);
    }
}

TEST(DividerArithmetic, VinAndItsBounds)
{
    struct Case { float vout, r1, r2, t1, t2; const char *vin, *hi, *lo; };
    const Case cases[] = {
        {5, 4700, 4700, 0.05f, 0.05f, "10.000", "10.526", "9.524"},
        {5, 4700, 0, 0.05f, 0.05f, "inf", "inf", "inf"},
        // Unfused: Hi 48362.602 (R2 − R2·t2), Lo 46662.270 (R1 + R1·t1).
        {5000, 4700, 552.890f, 0.01f, 0.01f, "47503.934", "48362.598", "46662.273"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Vout ") + threeDecimals(c.vout) + ", R1 " + threeDecimals(c.r1) + ", R2 " +
                     threeDecimals(c.r2));
        const BoundedVoltage vin = vinGiven(c.vout, c.r1, c.r2, c.t1, c.t2);
        EXPECT_EQ(threeDecimals(vin.value), c.vin);
        EXPECT_EQ(threeDecimals(vin.hi), c.hi);
        EXPECT_EQ(threeDecimals(vin.lo), c.lo);
    }
}

TEST(DividerArithmetic, TheResistors)
{
    struct Case { float vin, vout, given; const char *r1, *r2; };
    const Case cases[] = {
        {12, 3, 1000, "3000.000", "333.333"},
        {5, 10, 1000, "-500.000", "-2000.000"},
        {5, 5, 1000, "0.000", "inf"},
        {10, 0, 1000, "inf", "0.000"},
        // R1 with R2 × (Vin / Vout) and − R2 rounded apart: 545.454.
        {1.7f, 1.1f, 1000, "545.455", "1833.333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Vin ") + threeDecimals(c.vin) + ", Vout " + threeDecimals(c.vout));
        EXPECT_EQ(threeDecimals(r1Given(c.vin, c.vout, c.given)), c.r1);
        EXPECT_EQ(threeDecimals(r2Given(c.vin, c.vout, c.given)), c.r2);
    }
}

TEST(DividerArithmetic, NoughtOverNoughtIsNotANumberAndGoesOnThrough)
{
    EXPECT_TRUE(std::isnan(r1Given(0, 0, 1000)));
    EXPECT_TRUE(std::isnan(r2Given(0, 0, 1000)));
    const BoundedVoltage vout = voutGiven(10, 0, 0, 0.05f, 0.05f);
    EXPECT_TRUE(std::isnan(vout.value) && std::isnan(vout.hi) && std::isnan(vout.lo));
}
