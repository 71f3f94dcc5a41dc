/// \file The divider figures of the standard-value searches: Vout with its Hi and Lo, and the
/// current, in the very single-precision steps of the main screen's solver.
///
/// These are the solver's formulas written a second time, so that a pair or value taken from a
/// search shows on the main screen exactly the figures the search showed. They belong in one
/// place with the solver's; until then the tests check both against each other.
#pragma once

#include <cstdint>

namespace stock {

/// The tolerance fraction of a tolerance row: 0.01 for row 0, 0.05 for any other.
float toleranceFraction(int32_t toleranceRow);

/// The upper edge R + R·t and the lower edge R − R·t, each one rounding (fused multiply-add).
float upperEdge(float r, float t);
float lowerEdge(float r, float t);

/// Vout = R2 / (R1 + R2) × Vin.
float voutOf(float vin, float r1, float r2);

/// The highest Vout at the tolerances: R1 at its lower edge, R2 at its upper edge.
float voutHi(float vin, float r1, float t1, float r2, float t2);

/// The lowest Vout at the tolerances: R1 at its upper edge, R2 at its lower edge.
float voutLo(float vin, float r1, float t1, float r2, float t2);

/// The magnitude of the current through the divider, |Vin / (R1 + R2)|, in amperes.
float currentOf(float vin, float r1, float r2);

} // namespace stock
