/// \file The divider with a load, as a regulator's feedback, and its likely spread.
#include "calc/circuit/CircuitArithmetic.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// The R2 that gives `r2InParallel` beside `other`: 1 / (1/p − 1/other), as p·other / (other − p).
float lessParallel(float r2InParallel, float other)
{
    if (std::isinf(other))
        return r2InParallel;
    return r2InParallel * other / (other - r2InParallel);
}

// The regulator seen as a plain divider whose Vin is the output and whose Vout is the reference:
// the resistor across the reference, `across`, with the pin current's own share Vref / I beside
// it, across / (1 + I·across / Vref); I = 0 leaves `across` exactly.
float withPinCurrent(float vref, float across, float pinCurrent)
{
    if (pinCurrent == 0)
        return across; // also for Vref 0, where the pin current's share is not defined
    return across / std::fma(pinCurrent, across / vref, 1.0f);
}

// The output of a feedback-pin regulator with `upper` on the output side and `lower` across the
// reference; the adjust pin is the same with the two swapped.
float feedbackOutput(float vref, float upper, float lower, float pinCurrent)
{
    const float effective = withPinCurrent(vref, lower, pinCurrent);
    return vref / (effective / (upper + effective));
}

// The resistor across the reference that gives `vout` with `upper` on the output side: the plain
// divider's R2 for Vin = Vout and Vout = Vref, less the pin current's share.
float feedbackLower(float vref, float vout, float upper, float pinCurrent)
{
    const float effective = r2Given(vout, vref, upper);
    if (pinCurrent == 0)
        return effective;
    return effective / std::fma(-pinCurrent, effective / vref, 1.0f);
}

// The resistor on the output side that gives `vout` with `lower` across the reference.
float feedbackUpper(float vref, float vout, float lower, float pinCurrent)
{
    return r1Given(vout, vref, withPinCurrent(vref, lower, pinCurrent));
}

// The share of builds past the upper end of a ±3σ range of a normal distribution, (1 − erf(3/√2)) / 2.
constexpr double tailShare = 0.0013498980316301;

// The half-width q of the central range that holds all but 2·tailShare of the sum of
// independent uniforms on [−h, h], one for each half-width given. The CDF of the sum of uniforms
// on [0, w_i] is Σ over subsets S of (−1)^|S| · max(0, y − Σ_S w)^n / (n! · Π w); its lower
// tail is found by bisection.
double centralHalfWidth(std::initializer_list<double> halfWidths)
{
    double widths[3];
    int n = 0;
    double total = 0, product = 1, factorial = 1;
    for (double h : halfWidths) {
        if (!(h > 0))
            continue; // an exact part adds no spread
        widths[n++] = 2 * h;
        total += h;
        product *= 2 * h;
        factorial *= n;
    }
    if (n == 0)
        return 0;
    auto lowerTail = [&](double y) {
        double sum = 0;
        for (int subset = 0; subset < (1 << n); ++subset) {
            double shifted = y;
            int sign = 1;
            for (int i = 0; i < n; ++i)
                if (subset & (1 << i)) {
                    shifted -= widths[i];
                    sign = -sign;
                }
            if (shifted > 0)
                sum += sign * std::pow(shifted, n);
        }
        return sum / (factorial * product);
    };
    double low = 0, high = total; // the sum's lower half, [0, Σh]
    for (int step = 0; step < 200 && low < high; ++step) {
        const double middle = (low + high) / 2;
        if (middle <= low || middle >= high)
            break;
        (lowerTail(middle) < tailShare ? low : high) = middle;
    }
    return total - low;
}

Spread spreadAround(float value, std::initializer_list<double> halfWidths)
{
    double variance = 0;
    for (double h : halfWidths)
        variance += h * h / 3; // a uniform on [−h, h]
    const double q = centralHalfWidth(halfWidths);
    return {static_cast<float>(std::sqrt(variance)), static_cast<float>(value - q), static_cast<float>(value + q)};
}

} // namespace

float parallel(float a, float b)
{
    if (std::isinf(b))
        return a;
    if (std::isinf(a))
        return b;
    if (a == 0 || b == 0)
        return 0; // a short; 0 / 0 otherwise
    return a * b / (a + b);
}

BoundedVoltage loadedVoutGiven(float vin, float r1, float r2, float rl, float t1, float t2)
{
    const float nominal = parallel(r2, rl), high = parallel(upperEdge(r2, t2), rl), low = parallel(lowerEdge(r2, t2), rl);
    return {nominalVout(vin, r1, nominal), high / (lowerEdge(r1, t1) + high) * vin,
            low / (upperEdge(r1, t1) + low) * vin};
}

BoundedVoltage loadedVinGiven(float vout, float r1, float r2, float rl, float t1, float t2)
{
    const float nominal = parallel(r2, rl), high = parallel(upperEdge(r2, t2), rl), low = parallel(lowerEdge(r2, t2), rl);
    return {vout / (nominal / (r1 + nominal)), vout / (low / (upperEdge(r1, t1) + low)),
            vout / (high / (lowerEdge(r1, t1) + high))};
}

float loadedR1Given(float vin, float vout, float r2, float rl) { return r1Given(vin, vout, parallel(r2, rl)); }

float loadedR2Given(float vin, float vout, float r1, float rl) { return lessParallel(r2Given(vin, vout, r1), rl); }

float loadChangePercent(float r1, float r2, float rl)
{
    if (std::isinf(rl))
        return 0;
    return -100.0f * r1 * r2 / ((r2 + rl) * (r1 + parallel(r2, rl)));
}

float sourceImpedance(float r1, float r2, float rl) { return parallel(parallel(r1, r2), rl); }

float nominalRegulatorOutput(const Regulator& regulator, float r1, float r2)
{
    if (regulator.mode == DividerMode::AdjustPin)
        return feedbackOutput(regulator.vref, r2, r1, regulator.pinCurrent);
    return feedbackOutput(regulator.vref, r1, r2, regulator.pinCurrent);
}

BoundedVoltage regulatorOutput(const Regulator& regulator, float r1, float r2, float t1, float t2)
{
    const float vref = regulator.vref, tv = regulator.vrefTolerance, i = regulator.pinCurrent;
    // The output rises with Vref and with the resistor on the output side, falls with the one
    // across the reference (the pin current is 0 or above).
    if (regulator.mode == DividerMode::AdjustPin)
        return {nominalRegulatorOutput(regulator, r1, r2),
                feedbackOutput(upperEdge(vref, tv), upperEdge(r2, t2), lowerEdge(r1, t1), i),
                feedbackOutput(lowerEdge(vref, tv), lowerEdge(r2, t2), upperEdge(r1, t1), i)};
    return {nominalRegulatorOutput(regulator, r1, r2),
            feedbackOutput(upperEdge(vref, tv), upperEdge(r1, t1), lowerEdge(r2, t2), i),
            feedbackOutput(lowerEdge(vref, tv), lowerEdge(r1, t1), upperEdge(r2, t2), i)};
}

float regulatorR1Given(const Regulator& regulator, float vout, float r2)
{
    if (regulator.mode == DividerMode::AdjustPin)
        return feedbackLower(regulator.vref, vout, r2, regulator.pinCurrent);
    return feedbackUpper(regulator.vref, vout, r2, regulator.pinCurrent);
}

float regulatorR2Given(const Regulator& regulator, float vout, float r1)
{
    if (regulator.mode == DividerMode::AdjustPin)
        return feedbackUpper(regulator.vref, vout, r1, regulator.pinCurrent);
    return feedbackLower(regulator.vref, vout, r1, regulator.pinCurrent);
}

float currentThroughR1(const Regulator& regulator, float r1, float r2)
{
    if (regulator.mode == DividerMode::AdjustPin)
        return regulator.vref / r1;
    return regulator.vref / r2 + regulator.pinCurrent;
}

Spread dividerSpread(float volts, float r1, float r2, float rl, float t1, float t2)
{
    // To first order both Vout (Vin given) and Vin (Vout given) move by R1 / (R1 + R2‖RL) of
    // each resistor's relative deviation, R2's through its share RL / (R2 + RL) of R2‖RL.
    const double p = parallel(r2, rl);
    const double share = r1 / (r1 + p);
    const double throughLoad = std::isinf(rl) ? 1.0 : rl / (double(r2) + rl);
    const double v = std::fabs(double(volts));
    return spreadAround(volts, {v * share * t1, v * share * throughLoad * t2});
}

Spread regulatorSpread(const Regulator& regulator, float r1, float r2, float t1, float t2)
{
    double upper = r1, lower = r2, tUpper = t1, tLower = t2;
    if (regulator.mode == DividerMode::AdjustPin) {
        std::swap(upper, lower);
        std::swap(tUpper, tLower);
    }
    // V = Vref + upper·(Vref / lower + I): each part's x·∂V/∂x times its tolerance.
    const double vref = regulator.vref, ratio = upper / lower;
    const float output = regulatorOutput(regulator, r1, r2, t1, t2).value;
    return spreadAround(output, {std::fabs(vref * (1 + ratio)) * regulator.vrefTolerance,
                                 std::fabs(upper * (vref / lower + regulator.pinCurrent)) * tUpper,
                                 std::fabs(vref * ratio) * tLower});
}
