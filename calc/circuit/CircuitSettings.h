/// \file The circuit the divider sits in, as the user sets it: the load on the tap, the mode,
/// the regulator's reference and pin current, the derating and the package.
///
/// Plain logic. Each setting is a row of a fixed list, as a wheel or a row of buttons offers it;
/// the figures follow from the rows. The rows at their defaults (no load, the plain divider)
/// leave every figure of the main screen as it is without them.
#pragma once

#include "calc/circuit/Ratings.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

/// One choice of a list: its title and its value in volts, ohms, amperes or a fraction.
struct SettingRow {
    std::string_view title;
    float value;
};

/// The rows of each list, titled as the main screen writes such values.
namespace circuitRows {
/// "none", then loads from 1K to 10M.
const std::array<SettingRow, 14>& loads();
/// References of common adjustable regulators, 0.5 to 3.3 V.
const std::array<SettingRow, 14>& references();
/// The reference's tolerance, 0 to 5 %.
const std::array<SettingRow, 8>& referenceTolerances();
/// Pin currents, 0 to 100 µA.
const std::array<SettingRow, 7>& pinCurrents();
/// The least current through R1 that the adjust pin's best pairs keep: none, 3.5, 5 or 10 mA.
const std::array<SettingRow, 4>& leastR1Currents();
/// "Divider", "Feedback pin", "Adjust pin", in DividerMode's order.
const std::array<std::string_view, 3>& modes();
} // namespace circuitRows

struct CircuitSettings {
    std::size_t loadRow = 0; ///< none
    DividerMode mode = DividerMode::Divider;
    std::size_t referenceRow = 3;  ///< 0.8 V
    std::size_t toleranceRow = 2;  ///< 1 %
    std::size_t currentRow = 0;    ///< 0 A
    /// 5 mA: above the 3.5 mA a classic three-terminal adjustable regulator typically needs, and
    /// met by its usual 240 Ω over 1.25 V.
    std::size_t leastCurrentRow = 2;
    int deratingPercent = ratings::defaultDeratingPercent;
    std::size_t packageRow = ratings::defaultPackage;
    /// The circuit's figures on the main screen even without a load or a regulator.
    bool figuresShown = false;

    bool operator==(const CircuitSettings&) const = default;

    /// RL in ohms, noLoad for none.
    float load() const;
    bool hasLoad() const { return loadRow != 0; }
    /// Vref, its tolerance and the pin current, for the regulator modes.
    Regulator regulator() const;
    const ratings::Package& package() const;
    /// The adjust pin's least current through R1, amperes, for the best pairs (0 for none).
    float leastR1Current() const;
};

/// What the mode computes, as a datasheet writes it: "Vout = Vin · R2 / (R1 + R2)",
/// "Vout = Vref · (1 + R1/R2) + Ifb · R1", "Vout = Vref · (1 + R2/R1) + Iadj · R2".
std::string_view modeFormula(DividerMode mode);
/// The pin current's name in the mode: "Ifb" or "Iadj" ("I pin" for the divider, which has none).
std::string_view pinCurrentName(DividerMode mode);
/// The regulator's side: "Vref 1.25V ±4%, Iadj 50µA".
std::string regulatorSummary(const CircuitSettings& settings);
/// What the best pairs keep at the adjust pin: "Best pairs keep at least 5mA through R1".
std::string leastCurrentCaption(const CircuitSettings& settings);
/// One line of the settings for the main screen: "RL 1M, divider", "Feedback pin, Vref 0.8V ±1%".
std::string settingsSummary(const CircuitSettings& settings);
