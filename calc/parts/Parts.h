/// \file From a computed value to resistors one can buy: the standard values of a tolerance, the
/// ones nearest to a computed resistor, and the best pairs for a wanted Vout.
///
/// Plain logic: no labels, panels or drawing. The values are the picker's own tables of each
/// tolerance (panels::toleranceRows(), IEC 60063), read through panels::loadValueTable,
/// and every value carries the text and the four row slots the picker would write for it, so a
/// screen takes one in exactly as if it had been picked:
///
///     label text      = value.text                  ("6.8K 5%")
///     integerIndex[n] = value.integerRow, fractionIndex[n] = value.fractionRow,
///     magnitudeIndex[n] = value.magnitudeRow, toleranceIndex[n] = value.toleranceRow
///
/// Every figure (Vout, Hi, Lo, current) comes from the solver's own functions
/// (calc/DividerArithmetic.h, and calc/circuit/CircuitArithmetic.h for a regulator) on `value.ohms`, which is what the main screen reads back from the
/// text, so the screen shows what a search showed when it formats them with the solver's text
/// forms (calc/ValueText.h).
#pragma once

#include "calc/circuit/CircuitArithmetic.h"
#include "panels/ResistorTables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parts {

/// One standard value: what the picker writes for it, and its value in ohms.
struct Part {
    std::string text;     ///< the label text the picker writes: "6.8K 5%"
    float ohms = 0;       ///< getResistorValue(text), the value the main screen reads back
    int32_t integerRow = 0;   ///< row of the integer wheel in its table's integer list
    int32_t fractionRow = 0;  ///< row of the fraction wheel in that integer's fraction list
    int32_t magnitudeRow = 0; ///< 0 Ω, 1 K, 2 M
    int32_t toleranceRow = 0; ///< a row of panels::toleranceRows(): 0 for 1 %, 1 for 5 % …
};

/// The standard values of one tolerance: all entries of its Ω, K and M tables, ascending.
/// Load each series once and keep it; the searches below take it by reference.
class Series {
public:
    /// The three tables of tolerance row `toleranceRow` (panels::rowRule()), from the bundle. A
    /// missing or unusable table adds no values.
    static Series load(int32_t toleranceRow);

    /// From tables already loaded, in magnitude order Ω, K, M; tests pass small ones.
    Series(const std::array<panels::ValueTable, 3>& tables, int32_t toleranceRow);

    /// Ascending by ohms; of equal values the one earlier in table order comes first.
    const std::vector<Part>& values() const { return values_; }
    /// The values' ohms alone, in the same order, for the searches.
    const std::vector<float>& ohms() const { return ohms_; }
    int32_t toleranceRow() const { return toleranceRow_; }
    /// The solver's tolerance fraction of this series: 0.01 for 1 % ….
    float tolerance() const;
    /// The tolerance wheel's title: "1%", "5%", "0.1%" ….
    const char* toleranceText() const;

private:
    std::vector<Part> values_;
    std::vector<float> ohms_;
    int32_t toleranceRow_;
};

/// Vout's error against the wanted Vout in percent: (vout − wanted) / wanted × 100.
float errorPercent(float vout, float wanted);
/// An error in percent as the searches show it: "+2.041%", "-0.042%".
std::string errorText(float percent);

/// What the two resistors set, which the searches aim at: a plain divider's Vout from Vin, or,
/// with a regulator, its output (Vin then plays no part).
struct Setting {
    float vin = 0;
    std::optional<Regulator> regulator = std::nullopt;

    /// The nominal Vout of R1 and R2.
    float vout(float r1, float r2) const;
};

/// A standard value in place of the computed one, and the Vout it gives with the other
/// resistor as it is.
struct Candidate {
    Part value;
    float vout = 0;
    float errorPercent = 0; ///< against the wanted Vout
};

/// The standard values on either side of a computed resistor, or a note why there are none.
struct NearestValues {
    /// The largest value not above the computed one, and the smallest not below it; the same
    /// value twice when the computed one is standard. Both present, or both absent.
    std::optional<Candidate> below, above;
    /// Empty when the values are there; otherwise a sentence saying why not, for the screen.
    std::string note;
};

/// The values of `series` nearest to the computed resistor `computed` (SolveForR1 or SolveForR2;
/// its value is `r1` or `r2`), each with the nominal Vout it gives in `setting` and that Vout's
/// error against `wantedVout`. A computed value that is not a positive finite number, or lies
/// outside the series, gives only a note.
NearestValues nearestValues(const Series& series, SolveFor computed, const Setting& setting, float wantedVout, float r1,
                            float r2);

/// One pair of standard values and its figures, with both resistors at the series' tolerance.
struct Pair {
    Part r1, r2;
    float vout = 0;         ///< voutGiven(vin, r1, r2, t, t) at the series' tolerance t (a
                            ///< regulator's regulatorOutput, over Vref's tolerance too) …
    float errorPercent = 0; ///< … with its error against the wanted Vout,
    float hi = 0, lo = 0;   ///< its Hi and its Lo
    float current = 0;      ///< currentMagnitude(vin, r1, r2), a regulator's currentThroughR1, amperes
    bool outsideTolerance = false; ///< the error is larger than the series' tolerance
};

/// What the pair search asks for. The range bounds R1 + R2, both ends included.
struct PairRequest {
    float vin = 0;
    float vout = 0;
    float lowestSum = 1000;
    float highestSum = 1000000;
    size_t count = 8; ///< how many pairs at most
    /// Each pair a choice of its own: a pair that is a better one's pair times a power of ten
    /// counts once, at the decade whose R1 + R2 lies nearest the middle of the range (on a
    /// logarithmic scale; of two as near, the smaller). A regulator with a pin current gives
    /// another output at another decade, so there each pair counts on its own.
    bool distinctChoices = false;
    /// Aimed at a regulator's output in place of the divider's Vout from `vin`.
    std::optional<Regulator> regulator = std::nullopt;
    /// At the adjust pin, the least current through R1 (Vref / R1), amperes: the regulator's
    /// minimum load. 0 for none; the feedback pin has no such limit.
    float leastR1Current = 0;
};

/// How far a best pair may be from the wanted Vout, in percent, and still be listed.
inline constexpr float farthestNearPercent = 50;

/// The best pairs, or a note why there are none.
struct BestPairs {
    std::vector<Pair> pairs;
    std::string note; ///< empty when there are pairs
};

/// The `count` pairs of `series` whose R1 + R2 lies in the range and whose nominal Vout is
/// nearest the wanted one, best first: ranked by |error|; of equal errors the smaller R2 first,
/// then, for one R2, the R1 fewer series steps away from the exact ratio, then the smaller R1.
/// Voltages no divider can join, an empty or reversed range, or a best pair more than
/// `farthestNearPercent` off, give only a note.
///
/// Not every pair is tried: Vout falls as R1 grows (rises, at a feedback pin), so for each R2 a
/// binary search finds where the wanted Vout lies among the R1s, and the pairs outward from there
/// come in order of error. A regulator's inputs it cannot meet, or no R1 that passes the least
/// current, give only a note too.
BestPairs bestPairs(const Series& series, const PairRequest& request);

} // namespace parts
