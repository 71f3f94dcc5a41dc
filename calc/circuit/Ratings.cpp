/// \file Worst-case power and voltage of each resistor, the rating it needs, and package limits.
#include "calc/circuit/Ratings.h"

#include <algorithm>
#include <cmath>

namespace ratings {

namespace {

bool usable(float ohms) { return ohms > 0 && std::isfinite(ohms); }

// The power in `r` in series with `other` across `volts`, in the current's own steps.
float powerIn(float volts, float r, float other)
{
    float current = volts / (r + other);
    return current * current * r;
}

// The most `r` takes in series with `otherLow`, the other side at its lowest: the power rises
// with r until r equals the other, so r sits as near that as its own edges allow.
float worstPowerIn(float volts, float r, float t, float otherLow)
{
    return powerIn(volts, std::clamp(otherLow, lowerEdge(r, t), upperEdge(r, t)), otherLow);
}

} // namespace

const std::array<StandardRating, 12>& standardRatings()
{
    static const std::array<StandardRating, 12> all{{
        {1, 20, "1/20 W"}, {1, 16, "1/16 W"}, {1, 10, "1/10 W"}, {1, 8, "1/8 W"}, {1, 4, "1/4 W"}, {1, 3, "1/3 W"},
        {1, 2, "1/2 W"}, {3, 4, "3/4 W"}, {1, 1, "1 W"}, {2, 1, "2 W"}, {3, 1, "3 W"}, {5, 1, "5 W"},
    }};
    return all;
}

std::optional<StandardRating> ratingNeeded(float watts, int deratingPercent)
{
    // watts ≤ n/d · p/100 as watts · 100 · d ≤ n · p: a float times at most 2000 is exact in a
    // double, so no rating is missed or granted by a rounding.
    for (const StandardRating& rating : standardRatings())
        if (double(watts) * 100.0 * rating.denominator <= double(rating.numerator) * deratingPercent)
            return rating;
    return std::nullopt;
}

std::string ratingNeededText(float watts, int deratingPercent)
{
    if (auto rating = ratingNeeded(watts, deratingPercent))
        return std::string(rating->text);
    return "above " + std::string(standardRatings().back().text);
}

const std::array<Package, 8>& packages()
{
    const auto& w = standardRatings();
    static const std::array<Package, 8> all{{
        {"0402", 50, w[1]},  {"0603", 75, w[2]},  {"0805", 150, w[3]}, {"1206", 200, w[4]},
        {"1210", 200, w[6]}, {"2010", 200, w[7]}, {"2512", 200, w[8]}, {"leaded 1/4 W", 250, w[4]},
    }};
    return all;
}

std::optional<DividerStress> dividerStress(float vin, float r1, float t1, float r2, float t2, float rl)
{
    if (!usable(r1) || !usable(r2) || !(rl >= 0) || !std::isfinite(vin))
        return std::nullopt;
    const float r1Low = lowerEdge(r1, t1), r1High = upperEdge(r1, t1);
    const float tapLow = parallel(lowerEdge(r2, t2), rl), tapHigh = parallel(upperEdge(r2, t2), rl);
    // What drives R2: Vin through R1, less what the load takes (Thévenin at the tap without R2).
    const float drive = std::isinf(rl) ? vin : vin * rl / (r1Low + rl);
    const float magnitude = std::fabs(vin);
    DividerStress stress;
    stress.r1 = {worstPowerIn(vin, r1, t1, tapLow), magnitude * r1High / (r1High + tapLow)};
    stress.r2 = {worstPowerIn(drive, r2, t2, parallel(r1Low, rl)), magnitude * tapHigh / (r1Low + tapHigh)};
    return stress;
}

std::optional<DividerStress> regulatorStress(const Regulator& regulator, float r1, float t1, float r2, float t2)
{
    if (!usable(r1) || !usable(r2) || !std::isfinite(regulator.vref))
        return std::nullopt;
    const bool adjust = regulator.mode == DividerMode::AdjustPin;
    const float acrossLow = adjust ? lowerEdge(r1, t1) : lowerEdge(r2, t2);
    const float otherHigh = adjust ? upperEdge(r2, t2) : upperEdge(r1, t1);
    const float vref = std::fabs(upperEdge(regulator.vref, regulator.vrefTolerance));
    const float current = vref / acrossLow + regulator.pinCurrent;
    const Stress across{vref * vref / acrossLow, vref};
    const Stress other{current * current * otherHigh, current * otherHigh};
    return adjust ? DividerStress{across, other} : DividerStress{other, across};
}

bool exceedsWorkingVoltage(float volts, const Package& package) { return volts > package.workingVolts; }

} // namespace ratings
