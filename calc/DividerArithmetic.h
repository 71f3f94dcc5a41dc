/// \file The divider's arithmetic: which quantity the "?" marks choose, and each quantity from the other three.
///
/// Plain functions of floats: no labels, no models, no toolkit. Every step is single precision
/// in the order written; each tolerance edge R ± R·t is one fused multiply-add, and so is the R1
/// formula, so the figures come out the same on every machine.
#pragma once

#include <cstdint>

/// Which quantity `solve` computes. 4 is not used; the solver computes nothing for it.
enum SolveFor : int32_t {
    SolveForVin = 0,
    SolveForVout = 1,
    SolveForR1 = 2,
    SolveForR2 = 3,
    SolveForUnset = 5, // nothing chosen yet: the solver picks the quantity from the "?" marks
};

/// The one marked quantity; Vout when none is marked; SolveForUnset for two marks or more
/// (Vout marked with any other counts as two).
SolveFor quantityMarked(bool r1Marked, bool r2Marked, bool vinMarked, bool voutMarked);

/// The tolerance fraction of a tolerance wheel row (panels::toleranceRowAt()): 0.01 for row 0
/// (1 %), 0.05 for row 1 (5 %) and for a row the wheel does not have, 0.001 for 0.1 % ….
float toleranceFraction(int32_t toleranceRow);

/// R + R·t and R − R·t, each with a single rounding.
float upperEdge(float r, float t);
float lowerEdge(float r, float t);

/// A computed voltage, and its highest and lowest value with both resistors at the edges of
/// their tolerances t1 (R1) and t2 (R2).
struct BoundedVoltage {
    float value, hi, lo;
};

/// Vout = R2 / (R1 + R2) × Vin, without its bounds.
float nominalVout(float vin, float r1, float r2);
/// Vout = R2 / (R1 + R2) × Vin; highest with R1 low and R2 high.
BoundedVoltage voutGiven(float vin, float r1, float r2, float t1, float t2);
/// Vin = Vout / (R2 / (R1 + R2)); highest with R1 high and R2 low.
BoundedVoltage vinGiven(float vout, float r1, float r2, float t1, float t2);
/// R1 = R2 × (Vin / Vout) − R2.
float r1Given(float vin, float vout, float r2);
/// R2 = R1 / (Vin / Vout − 1).
float r2Given(float vin, float vout, float r1);

/// The magnitude of the current through the divider, |Vin / (R1 + R2)|, in amperes.
float currentMagnitude(float vin, float r1, float r2);
