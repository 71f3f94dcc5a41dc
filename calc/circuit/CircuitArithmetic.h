/// \file The divider in its circuit: a load on the tap, the source impedance, the two regulator
/// feedback modes, and the likely spread of a computed voltage.
///
/// Plain functions of floats, single precision in the order written, like
/// calc/DividerArithmetic.h, on which they build. A missing load is RL = infinity, and then every
/// loaded figure is bit for bit the unloaded one; a regulator with no pin current and an exact
/// reference computes its output exactly as the plain divider computes Vin from Vout = Vref.
#pragma once

#include "calc/DividerArithmetic.h"

/// What the two resistors do: divide Vin, or set an adjustable regulator's output.
enum class DividerMode {
    Divider,     ///< Vout = Vin · R2 / (R1 + R2)
    FeedbackPin, ///< reference from the pin to ground, across R2: Vout = Vref·(1 + R1/R2) + Ifb·R1
    AdjustPin,   ///< reference from the output to the pin, across R1: Vout = Vref·(1 + R2/R1) + Iadj·R2
};

/// An adjustable regulator's side of the divider. R1 is always the resistor on the output side,
/// R2 the one to ground.
struct Regulator {
    DividerMode mode = DividerMode::FeedbackPin;
    float vref = 0;          ///< volts
    float vrefTolerance = 0; ///< a fraction, 0.01 for 1 %
    float pinCurrent = 0;    ///< amperes, 0 or above: into the feedback pin, out of the adjust pin
};

/// No load on the tap.
inline constexpr float noLoad = __builtin_huge_valf();

/// a‖b = a·b / (a + b); b infinite gives a itself (and a infinite gives b), so "no load" adds no
/// rounding; either 0 gives 0.
float parallel(float a, float b);

/// Vout with RL on the tap: Vin · (R2‖RL) / (R1 + R2‖RL); highest with R1 low and R2 high, RL as given.
BoundedVoltage loadedVoutGiven(float vin, float r1, float r2, float rl, float t1, float t2);
/// Vin for Vout with RL on the tap; highest with R1 high and R2 low.
BoundedVoltage loadedVinGiven(float vout, float r1, float r2, float rl, float t1, float t2);
/// R1 that gives Vout from Vin with R2 and RL: R1 = (R2‖RL) · (Vin / Vout) − R2‖RL.
float loadedR1Given(float vin, float vout, float r2, float rl);
/// R2 that gives Vout from Vin with R1 and RL: the R2‖RL the plain divider needs, less the load.
/// Negative or infinite when RL alone is at or below the R2‖RL needed: no R2 can then do it.
float loadedR2Given(float vin, float vout, float r1, float rl);

/// The change the load makes to Vout against the same divider unloaded, in percent, for any Vin:
/// −100 · R1·R2 / ((R2 + RL)(R1 + R2‖RL)), which is Vloaded / Vunloaded − 1 without the
/// cancellation of subtracting two nearly equal figures. 0 without a load.
float loadChangePercent(float r1, float r2, float rl);

/// What a sampling input on the tap sees: R1‖R2, and with a load R1‖R2‖RL.
float sourceImpedance(float r1, float r2, float rl);

/// The regulator's nominal output from R1 and R2: rising with R1 at the feedback pin, falling with
/// it at the adjust pin, so a search over R1 for one R2 can halve its way to a wanted output.
float nominalRegulatorOutput(const Regulator& regulator, float r1, float r2);
/// The regulator's output from R1 and R2, with Hi and Lo over both resistors' tolerances and
/// Vref's. Feedback pin: the plain Vin-from-Vout formula with Vout = Vref and R2 in parallel with
/// the pin's own share, Vref / Ifb, so that Ifb = 0 leaves it exactly the plain figure.
BoundedVoltage regulatorOutput(const Regulator& regulator, float r1, float r2, float t1, float t2);
/// R1 for the wanted output `vout` with R2. Negative when Vout is below Vref, or (adjust pin)
/// when Iadj·R2 alone exceeds Vout − Vref.
float regulatorR1Given(const Regulator& regulator, float vout, float r2);
/// R2 for the wanted output `vout` with R1. Negative when Vout is below Vref, or (feedback pin)
/// when Ifb·R1 alone exceeds Vout − Vref.
float regulatorR2Given(const Regulator& regulator, float vout, float r1);
/// The current the divider draws from the output, the one through R1: Vref / R2 + Ifb at the
/// feedback pin; Vref / R1 at the adjust pin, whose reference lies across R1, and from which alone
/// such a regulator needs its minimum load current when nothing else is connected.
float currentThroughR1(const Regulator& regulator, float r1, float r2);

/// A likely spread: the range that holds the central 99.73 % of builds (the share of a normal
/// distribution within ±3σ), with each part uniform over its tolerance, to first order in the
/// parts' deviations; and σ itself. The range never reaches past the worst case, as ±3σ taken
/// literally would for two or three uniform parts.
struct Spread {
    float sigma = 0, lo = 0, hi = 0;
};

/// The spread of a divider's computed voltage `volts`, Vout from Vin or Vin from Vout, with RL
/// on the tap (to first order both move alike).
Spread dividerSpread(float volts, float r1, float r2, float rl, float t1, float t2);
/// The spread of a regulator's output over R1, R2 and Vref.
Spread regulatorSpread(const Regulator& regulator, float r1, float r2, float t1, float t2);
