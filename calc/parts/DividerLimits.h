/// \file What a divider cannot do and what its resistors must bear: the plain sentence for
/// inputs no divider can meet, and the worst-case power of each resistor with its rating.
///
/// Plain logic of floats: the main screen passes what it computed with, and shows the sentence
/// in its instruction area and the powers beside its own figures. The figures it shows for such
/// inputs stay as they are; the sentence says why they make no sense.
#pragma once

#include "calc/DividerArithmetic.h"

#include <optional>
#include <string>
#include <string_view>

namespace parts {

/// Why no divider joins `vin` and `vout`, or nothing when one can (0 < Vout < Vin, Vin finite):
/// "Vout must be above 0 V for a divider", "Vout must be below Vin for a divider" or
/// "Vin must be a finite number for a divider".
std::optional<std::string> voltagesProblem(float vin, float vout);

/// The one sentence that says why the inputs of a calculation of `computed` cannot be met by a
/// divider, or nothing when they can. The given resistors must be above 0 Ω and finite
/// ("R2 must be above 0 Ω for a divider"); for a computed resistor, Vin and Vout must also pass
/// voltagesProblem(). A computed quantity itself is never blamed: its inputs are.
std::optional<std::string> impossibleInputSentence(SolveFor computed, float vin, float vout, float r1, float r2);

/// The common power ratings of through-hole resistors, smallest first.
enum class PowerRating { EighthWatt, QuarterWatt, HalfWatt, AboveHalfWatt };

/// The smallest rating that the power `watts` does not exceed; "above 1/2 W" past the last.
PowerRating ratingFor(float watts);
/// "1/8 W", "1/4 W", "1/2 W" or "above 1/2 W".
std::string_view ratingText(PowerRating rating);

/// The largest power each resistor can take, in watts, and the rating it needs.
struct WorstCasePower {
    float r1Watts = 0, r2Watts = 0;
    PowerRating r1Rating = PowerRating::EighthWatt, r2Rating = PowerRating::EighthWatt;
};

/// The worst-case power of R1 and R2 with Vin fixed and each resistor anywhere within its
/// tolerance (`t1`, `t2` as fractions, 0.05 for 5 %). Nothing when a resistor is not a positive
/// finite number or Vin is not finite: then there is no divider to rate; nor when a power is
/// beyond what a float holds.
std::optional<WorstCasePower> worstCasePower(float vin, float r1, float t1, float r2, float t2);

} // namespace parts
