/// \file What each resistor must bear in its circuit, and the parts that bear it with a margin:
/// the worst-case power and the largest voltage across each resistor, the standard power rating
/// needed at a derating, and the working voltage of common packages.
///
/// Plain logic of floats. The plain divider holds Vin fixed; a regulator holds its reference,
/// so there the worst case is that of the reference at its upper edge, not of a fixed output.
#pragma once

#include "calc/circuit/CircuitArithmetic.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ratings {

/// The share of its rating a part may run at, in percent: 100, 80, 60 or 50.
inline constexpr std::array<int, 4> deratingPercents{100, 80, 60, 50};
/// A part runs at no more than half its rating unless told otherwise.
inline constexpr int defaultDeratingPercent = 50;

/// A standard power rating, numerator / denominator watts.
struct StandardRating {
    int numerator = 0, denominator = 1;
    std::string_view text; ///< "1/20 W"
};

/// 1/20, 1/16, 1/10, 1/8, 1/4, 1/3, 1/2, 3/4, 1, 2, 3 and 5 W, smallest first.
const std::array<StandardRating, 12>& standardRatings();

/// The smallest standard rating of which `watts` is at most `deratingPercent` %, compared
/// exactly; nothing past 5 W (or for a power that is not a number).
std::optional<StandardRating> ratingNeeded(float watts, int deratingPercent);
/// Its text: "1/4 W", or "above 5 W".
std::string ratingNeededText(float watts, int deratingPercent);

/// A common resistor package: its name, typical working voltage and power rating.
struct Package {
    std::string_view name; ///< "0805", "leaded 1/4 W"
    float workingVolts = 0;
    StandardRating rating;
};

/// 0402, 0603, 0805, 1206, 1210, 2010, 2512 and a leaded 1/4 W part, with the typical working
/// voltages of general-purpose thick-film chips and a carbon-film leaded part (see the README).
const std::array<Package, 8>& packages();
/// The leaded 1/4 W part: the one whose limits the program assumes unless told otherwise.
inline constexpr std::size_t defaultPackage = 7;

/// The most a resistor takes over every corner of the tolerances: watts, and volts across it.
struct Stress {
    float watts = 0, volts = 0;
};
struct DividerStress {
    Stress r1, r2;
};

/// The plain divider across a fixed Vin, with RL (noLoad for none) on the tap: R1's worst power
/// with R2‖RL at its lowest and R1 as near that as its edges allow; R2's likewise against what
/// drives the tap, Vin · RL / (R1 + RL) through R1‖RL, at R1's lower edge. With no load the
/// powers are those of parts::worstCasePower. Nothing when a resistor is not a positive finite
/// number, RL is negative or Vin is not finite.
std::optional<DividerStress> dividerStress(float vin, float r1, float t1, float r2, float t2, float rl);

/// A regulator holding its reference: the resistor across the reference takes Vref at its upper
/// edge over its own lower edge; the other takes the same current plus the pin's, at its upper
/// edge. Nothing when a resistor is not a positive finite number or Vref is not finite.
std::optional<DividerStress> regulatorStress(const Regulator& regulator, float r1, float t1, float r2, float t2);

/// Whether `volts` across a resistor exceeds the package's working voltage.
bool exceedsWorkingVoltage(float volts, const Package& package);

} // namespace ratings
