/// \file The program's own readouts in forms that can be read, and the sentences that say what is
/// wrong with inputs in their circuit.
///
/// The main screen's own figures keep their three-decimal forms (calc/ValueText.h); these are for
/// what the program adds beside them: nearest values, best pairs, load change, spread, impedance,
/// ratings. A figure carries four significant digits with the unit prefix its size needs, so
/// 12.345 mV shows "12.35mV" where "%.3fV" shows "0.012V".
#pragma once

#include "calc/circuit/CircuitArithmetic.h"

#include <optional>
#include <string>

/// Volts with four significant digits: "3.297V", "12.35mV", "100.0µV", "1234V". A value that
/// is not finite shows "–", as it is no figure; a sentence says why.
std::string readableVolts(float volts);
/// A readout's volts: the solver's "%.3fV" where that already holds four significant digits (1 V
/// and above), else readableVolts(), so 12.345 mV is "12.35mV", not "0.012V".
std::string readoutVolts(float volts);
/// Amperes likewise: "1.064mA", "50.00µA".
std::string readableAmperes(float amperes);
/// Ohms likewise, with Ω, kΩ or MΩ: "3.099kΩ", "470.0Ω", "1.000MΩ".
std::string readableOhms(float ohms);
/// Watts likewise, with W, mW or µW: "595.5µW".
std::string readableWatts(float watts);
/// A signed change in percent with four significant digits: "-0.3104%", "+1.000%".
std::string readablePercent(float percent);

/// Why a standard value cannot stand for the computed `ohms` of resistor `name`, in words:
/// "R2 would have to be negative: no standard value applies". Nothing for a positive finite value.
std::optional<std::string> noStandardValueNote(const char* name, float ohms);

/// Which figure the best pairs lack: "Best pairs need Vin and the wanted Vout", "… need Vin",
/// "… need the wanted Vout"; a regulator needs only its wanted output. Nothing when all are given.
std::optional<std::string> missingForPairs(DividerMode mode, bool vinGiven, bool voutGiven);

/// What is wrong with a load of `rl` ohms (noLoad for none) for a calculation of `computed`:
/// a negative RL; RL 0 Ω shorting the tap while a resistor is computed; an RL at or below the
/// R2‖RL that the wanted Vout needs, so no R2 can give it. Nothing when the load can be met.
std::optional<std::string> loadProblem(SolveFor computed, float vin, float vout, float r1, float rl);

/// What is wrong with the regulator's inputs for a calculation of `computed` (R1, R2 or the
/// output, SolveForVout; Vin plays no part): Vref not above 0 V, a negative tolerance or pin current, a wanted
/// output not above Vref, or a pin current whose own share of the output already exceeds
/// Vout − Vref, so the computed resistor would be negative. Nothing when they can be met.
std::optional<std::string> regulatorProblem(const Regulator& regulator, SolveFor computed, float vout, float r1,
                                            float r2);
