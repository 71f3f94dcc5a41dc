/// \file The main screen's circuit strip: the figures that follow from the circuit panel's
/// settings (source impedance, the load's change, the likely spread, ratings with a margin) and
/// the regulator's reference, and the sentence for inputs the circuit cannot meet.
#pragma once

#include "calc/circuit/CircuitSettings.h"
#include "ui/Label.h"

#include <utility>
#include <vector>

/// What one calculation computed and from what, in the main screen's terms.
struct ComputedDivider {
    SolveFor computed = SolveForUnset;
    float vin = 0, vout = 0, r1 = 0, r2 = 0;
    float t1 = 0, t2 = 0; ///< tolerance fractions
};

/// Owns its views of the main layout and only shows. At the default settings (no load, the plain
/// divider) with its figures not asked for, it shows nothing, and the main screen is as it was.
class CircuitStrip {
public:
    using Outlets = std::vector<std::pair<const char*, ui::Label**>>;
    /// The strip's labels by their names in the layout, for the screen's controller to connect.
    Outlets labelOutlets();

    /// Whether the strip shows figures for `settings`: once it has a load or a regulator mode,
    /// or its figures were asked for.
    static bool showsFigures(const CircuitSettings& settings);

    /// Before a calculation: all hidden.
    void clear();
    /// After one: the sentence when the circuit cannot meet the inputs (true when it shows), and
    /// the figures that apply.
    bool show(const CircuitSettings& settings, const ComputedDivider& divider);

    // Outlets.
    ui::Label* circuitSentence = nullptr; // in the voltage instructions' place
    ui::Label* impedanceLabel = nullptr;
    ui::Label* loadChangeLabel = nullptr;
    ui::Label* regulatorLabel = nullptr; // in the load change's place: the reference and pin current
    ui::Label* spreadLabel = nullptr;
    ui::Label* r1RatingLabel = nullptr; // in the place of the parts strip's power lines
    ui::Label* r2RatingLabel = nullptr;
};
