/// \file The divider figures of the standard-value searches, in single precision.
#include "calc/StockFigures.h"

#include <cmath>

namespace stock {

// Computes the divider's figures in single precision; voutHi and voutLo take their extremes from
// upperEdge and lowerEdge.
float toleranceFraction(int32_t toleranceRow) { return toleranceRow == 0 ? 0.01f : 0.05f; }

float upperEdge(float r, float t) { return std::fma(r, t, r); }
float lowerEdge(float r, float t) { return std::fma(-r, t, r); }

float voutOf(float vin, float r1, float r2) { return r2 / (r1 + r2) * vin; }

float voutHi(float vin, float r1, float t1, float r2, float t2)
{
    // R2's raised edge stands above and below the line: 10 V across 100 and 100 at 5% gives about
    // 105 / 200 × 10 = 5.25.
    return upperEdge(r2, t2) / (lowerEdge(r1, t1) + upperEdge(r2, t2)) * vin;
}

float voutLo(float vin, float r1, float t1, float r2, float t2)
{
    return lowerEdge(r2, t2) / (upperEdge(r1, t1) + lowerEdge(r2, t2)) * vin;
}

float currentOf(float vin, float r1, float r2) { return std::fabs(vin / (r1 + r2)); }

} // namespace stock
