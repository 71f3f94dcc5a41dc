/// \file The main screen's parts strip: the sentence for inputs no divider can meet, the
/// worst-case power of each resistor, and the standard values beside a computed resistor.
#pragma once

#include "calc/DividerArithmetic.h"
#include "calc/parts/Parts.h"
#include "ui/Control.h"
#include "ui/Label.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Owns its views of the main layout and what it last showed, and only shows: what a choice of
/// the user does with it is the main screen's, which asks the strip to show and reads what it holds.
class PartsStrip {
public:
    /// The strip's views by their names in the layout, for the screen's controller to connect.
    template <class View>
    using Outlets = std::vector<std::pair<const char*, View**>>;
    Outlets<ui::Label> labelOutlets();
    Outlets<ui::Control> controlOutlets();

    /// Before a calculation: all hidden, no standard values held.
    void clear();
    /// After a calculation of `computed` from these figures, the resistors at `toleranceRows`
    /// (0: 1 %, else 5 %): the sentence when no divider can meet them, the worst-case powers,
    /// and for a computed resistor the standard values beside it, or the note why there are none.
    void show(SolveFor computed, float vin, float vout, float r1, float r2, const std::array<int32_t, 2>& toleranceRows);
    /// For a computed resistor (else nothing), only the standard values beside it as `setting`
    /// gives them, or the note why there are none.
    void showNearest(SolveFor computed, const parts::Setting& setting, float vout, float r1, float r2,
                     const std::array<int32_t, 2>& toleranceRows);
    /// The figures the strip shows, one a line as shown, for the clipboard: the worst-case
    /// powers, then each standard value after its caption ("Standard R1, 5%: 1.5K 5% 4.000V +0.000%").
    std::vector<std::string> shownLines() const;
    /// Whether the sentence for impossible inputs shows; it takes the voltage instructions' place.
    bool showsSentence() const { return !dividerSentence->isHidden(); }

    /// The standard values of a tolerance row (panels::toleranceRows()), loaded at the first need.
    const parts::Series& series(int32_t toleranceRow);
    /// The standard values beside the resistor computed last; empty when none was.
    const parts::NearestValues& nearest() const { return nearest_; }
    /// What an earlier showing held, put back with its views when an input is taken back.
    void restoreNearest(parts::NearestValues nearest) { nearest_ = std::move(nearest); }

    // Outlets.
    ui::Label* dividerSentence = nullptr; // shown in place of the voltage instructions
    ui::Label* nearestCaption = nullptr;
    ui::Control* nearestBelow = nullptr;
    ui::Label* nearestBelowValue = nullptr;
    ui::Label* nearestBelowFigures = nullptr;
    ui::Control* nearestAbove = nullptr;
    ui::Label* nearestAboveValue = nullptr;
    ui::Label* nearestAboveFigures = nullptr;
    ui::Label* nearestNote = nullptr; // why there are no standard values
    ui::Label* r1PowerLabel = nullptr;
    ui::Label* r2PowerLabel = nullptr;

private:
    std::vector<std::optional<parts::Series>> series_ = std::vector<std::optional<parts::Series>>(
        panels::toleranceRows().size()); // by tolerance row
    parts::NearestValues nearest_;
};
