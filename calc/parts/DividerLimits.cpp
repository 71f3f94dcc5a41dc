/// \file Inputs no divider can meet, and the worst-case power of each resistor.
#include "calc/parts/DividerLimits.h"


#include <algorithm>
#include <cmath>

namespace parts {

namespace {

std::optional<std::string> resistorProblem(const char* name, float ohms)
{
    if (!(ohms > 0))
        return std::string(name) + " must be above 0 \u03A9 for a divider";
    if (std::isinf(ohms))
        return std::string(name) + " must be finite for a divider";
    return std::nullopt;
}

// The power in resistor `r` in series with `other` across Vin, in the current's own steps.
float powerIn(float vin, float r, float other)
{
    float current = vin / (r + other);
    return current * current * r;
}

// The most power R takes in series with `other` across Vin, each anywhere in its tolerance.
// R's power falls as the other grows, and rises with R itself until R equals the other: so the
// other sits at its lower edge, and R as near that as its own edges allow (mostly an edge).
float worstPowerIn(float vin, float r, float t, float other, float otherT)
{
    float otherLow = lowerEdge(other, otherT);
    return powerIn(vin, std::clamp(otherLow, lowerEdge(r, t), upperEdge(r, t)), otherLow);
}

} // namespace

std::optional<std::string> voltagesProblem(float vin, float vout)
{
    if (!(vout > 0))
        return "Vout must be above 0 V for a divider";
    if (!(vout < vin))
        return "Vout must be below Vin for a divider";
    if (std::isinf(vin))
        return "Vin must be a finite number for a divider";
    return std::nullopt;
}

std::optional<std::string> impossibleInputSentence(SolveFor computed, float vin, float vout, float r1, float r2)
{
    if (computed != SolveForR1)
        if (auto problem = resistorProblem("R1", r1))
            return problem;
    if (computed != SolveForR2)
        if (auto problem = resistorProblem("R2", r2))
            return problem;
    if (computed == SolveForR1 || computed == SolveForR2)
        return voltagesProblem(vin, vout);
    return std::nullopt;
}

PowerRating ratingFor(float watts)
{
    if (watts <= 0.125f)
        return PowerRating::EighthWatt;
    if (watts <= 0.25f)
        return PowerRating::QuarterWatt;
    if (watts <= 0.5f)
        return PowerRating::HalfWatt;
    return PowerRating::AboveHalfWatt;
}

std::string_view ratingText(PowerRating rating)
{
    switch (rating) {
    case PowerRating::EighthWatt: return "1/8 W";
    case PowerRating::QuarterWatt: return "1/4 W";
    case PowerRating::HalfWatt: return "1/2 W";
    case PowerRating::AboveHalfWatt: break;
    }
    return "above 1/2 W";
}

std::optional<WorstCasePower> worstCasePower(float vin, float r1, float t1, float r2, float t2)
{
    if (resistorProblem("R1", r1) || resistorProblem("R2", r2) || !std::isfinite(vin))
        return std::nullopt;
    WorstCasePower worst;
    worst.r1Watts = worstPowerIn(vin, r1, t1, r2, t2);
    worst.r2Watts = worstPowerIn(vin, r2, t2, r1, t1);
    if (!std::isfinite(worst.r1Watts) || !std::isfinite(worst.r2Watts))
        return std::nullopt; // beyond what a float holds: no figure anyone could read
    worst.r1Rating = ratingFor(worst.r1Watts);
    worst.r2Rating = ratingFor(worst.r2Watts);
    return worst;
}

} // namespace parts
