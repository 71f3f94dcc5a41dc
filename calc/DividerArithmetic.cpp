/// \file The divider's arithmetic, in single precision in the order the formulas are written.
#include "calc/DividerArithmetic.h"

#include "panels/ResistorTables.h"

#include <cmath>

// Each test below asks for one exact pattern of marks, so they exclude one another and their order
// does not matter.
SolveFor quantityMarked(bool r1Marked, bool r2Marked, bool vinMarked, bool voutMarked)
{
    // Vout's own mark is not looked at: a marked Vout and no mark at all both end here.
    if (!r1Marked && !r2Marked && !vinMarked)
        return SolveForVout;
    if (!r1Marked && !r2Marked && vinMarked && !voutMarked)
        return SolveForVin;
    if (!r1Marked && r2Marked && !vinMarked && !voutMarked)
        return SolveForR2;
    if (r1Marked && !r2Marked && !vinMarked && !voutMarked)
        return SolveForR1;
    return SolveForUnset;
}

float toleranceFraction(int32_t toleranceRow) { return panels::toleranceRowAt(toleranceRow).fraction; }

// For 1000 ohms at 0.05 this gives 1050.
float upperEdge(float r, float t) { return std::fma(r, t, r); }
// The minus goes on r inside the product, so r − r·t also rounds once: 1000 at 0.05 gives 950.
float lowerEdge(float r, float t) { return std::fma(-r, t, r); }

float nominalVout(float vin, float r1, float r2) { return r2 / (r1 + r2) * vin; }

BoundedVoltage voutGiven(float vin, float r1, float r2, float t1, float t2)
{
    // The fields are value, hi, lo. For 10 V over 1000 and 1000 ohms at 5 % they are 5, 5.25 and
    // 4.75.
    return {nominalVout(vin, r1, r2),
            upperEdge(r2, t2) / (lowerEdge(r1, t1) + upperEdge(r2, t2)) * vin,
            lowerEdge(r2, t2) / (upperEdge(r1, t1) + lowerEdge(r2, t2)) * vin};
}

BoundedVoltage vinGiven(float vout, float r1, float r2, float t1, float t2)
{
    // Vin is highest where the ratio is smallest, so hi divides by the ratio that gives
    // voutGiven() its lo.
    return {vout / (r2 / (r1 + r2)),
            vout / (lowerEdge(r2, t2) / (upperEdge(r1, t1) + lowerEdge(r2, t2))),
            vout / (upperEdge(r2, t2) / (lowerEdge(r1, t1) + upperEdge(r2, t2)))};
}

float r1Given(float vin, float vout, float r2) { return std::fma(r2, vin / vout, -r2); }

// Equal voltages make the divisor zero, and Vout above Vin makes it negative.
float r2Given(float vin, float vout, float r1) { return r1 / (vin / vout - 1.0f); }

float currentMagnitude(float vin, float r1, float r2) { return std::fabs(vin / (r1 + r2)); }
