/// \file The lists the circuit's settings are chosen from, and what they stand for.
#include "calc/circuit/CircuitSettings.h"

namespace circuitRows {

// Keeps the fixed lists of choices and turns the rows stored in CircuitSettings into values for
// the arithmetic and text for the screen. Each list is a local static, built at the first call and
// returned by reference, so rows and titles stay valid for later callers. Settings hold positions,
// not values, so inserting or reordering rows changes what a stored or default row means. The
// getters and the text functions look rows up with at(), which throws std::out_of_range for a row
// past the end.
const std::array<SettingRow, 14>& loads()
{
    // "none" must stay first, because hasLoad tests for row 0 and not for an infinite value.
    static const std::array<SettingRow, 14> rows{{
        {"none", noLoad}, {"1K", 1e3f}, {"2.2K", 2.2e3f}, {"4.7K", 4.7e3f}, {"10K", 1e4f}, {"22K", 2.2e4f},
        {"47K", 4.7e4f}, {"100K", 1e5f}, {"220K", 2.2e5f}, {"470K", 4.7e5f}, {"1M", 1e6f}, {"2.2M", 2.2e6f},
        {"4.7M", 4.7e6f}, {"10M", 1e7f},
    }};
    return rows;
}

const std::array<SettingRow, 14>& references()
{
    // Row 3, 0.8 V, is the default in CircuitSettings, so a row added above it would shift the
    // default.
    static const std::array<SettingRow, 14> rows{{
        {"0.5V", 0.5f}, {"0.6V", 0.6f}, {"0.765V", 0.765f}, {"0.8V", 0.8f}, {"0.9V", 0.9f}, {"1.0V", 1.0f},
        {"1.2V", 1.2f}, {"1.21V", 1.21f}, {"1.225V", 1.225f}, {"1.23V", 1.23f}, {"1.24V", 1.24f},
        {"1.25V", 1.25f}, {"2.5V", 2.5f}, {"3.3V", 3.3f},
    }};
    return rows;
}

const std::array<SettingRow, 8>& referenceTolerances()
{
    static const std::array<SettingRow, 8> rows{{
        {"0%", 0}, {"0.5%", 0.005f}, {"1%", 0.01f}, {"1.5%", 0.015f}, {"2%", 0.02f}, {"3%", 0.03f}, {"4%", 0.04f},
        {"5%", 0.05f},
    }};
    return rows;
}

const std::array<SettingRow, 7>& pinCurrents()
{
    static const std::array<SettingRow, 7> rows{{
        {"0", 0}, {"10nA", 10e-9f}, {"50nA", 50e-9f}, {"100nA", 100e-9f}, {"1\u00B5A", 1e-6f}, {"50\u00B5A", 50e-6f},
        {"100\u00B5A", 100e-6f},
    }};
    return rows;
}

const std::array<SettingRow, 4>& leastR1Currents()
{
    // The controller has four buttons for these four rows. With 1.25 V across R1, 240 Ω carries
    // about 5.2 mA and meets the 5 mA row, while the 10 mA row needs 125 Ω or less.
    static const std::array<SettingRow, 4> rows{{{"none", 0}, {"3.5mA", 3.5e-3f}, {"5mA", 5e-3f}, {"10mA", 10e-3f}}};
    return rows;
}

const std::array<std::string_view, 3>& modes()
{
    static const std::array<std::string_view, 3> names{"Divider", "Feedback pin", "Adjust pin"};
    return names;
}

} // namespace circuitRows

float CircuitSettings::load() const { return circuitRows::loads().at(loadRow).value; }

Regulator CircuitSettings::regulator() const
{
    // The order must be that of Regulator's fields: the last three are all floats, so a swap would
    // still compile.
    return {mode, circuitRows::references().at(referenceRow).value,
            circuitRows::referenceTolerances().at(toleranceRow).value, circuitRows::pinCurrents().at(currentRow).value};
}

float CircuitSettings::leastR1Current() const { return circuitRows::leastR1Currents().at(leastCurrentRow).value; }

const ratings::Package& CircuitSettings::package() const { return ratings::packages().at(packageRow); }

std::string_view modeFormula(DividerMode mode)
{
    // The divider's formula stands after the switch, so the function returns text for a value
    // outside the enum too.
    switch (mode) {
    case DividerMode::FeedbackPin: return "Vout = Vref \u00B7 (1 + R1/R2) + Ifb \u00B7 R1";
    case DividerMode::AdjustPin: return "Vout = Vref \u00B7 (1 + R2/R1) + Iadj \u00B7 R2";
    case DividerMode::Divider: break;
    }
    return "Vout = Vin \u00B7 R2 / (R1 + R2)";
}

std::string_view pinCurrentName(DividerMode mode)
{
    switch (mode) {
    case DividerMode::FeedbackPin: return "Ifb";
    case DividerMode::AdjustPin: return "Iadj";
    case DividerMode::Divider: break;
    }
    return "I pin";
}

std::string regulatorSummary(const CircuitSettings& settings)
{
    // The titles are string views, which are copied into std::string before they are joined. Rows
    // 3, 2 and 0 at the feedback pin give "Vref 0.8V ±1%, Ifb 0".
    return "Vref " + std::string(circuitRows::references().at(settings.referenceRow).title) + " \u00B1" +
           std::string(circuitRows::referenceTolerances().at(settings.toleranceRow).title) + ", " +
           std::string(pinCurrentName(settings.mode)) + " " +
           std::string(circuitRows::pinCurrents().at(settings.currentRow).title);
}

std::string leastCurrentCaption(const CircuitSettings& settings)
{
    // An exact comparison is enough, as the value is the list's literal 0 and not a computed
    // figure.
    if (settings.leastR1Current() == 0)
        return "Best pairs keep no least current through R1";
    return "Best pairs keep at least " + std::string(circuitRows::leastR1Currents().at(settings.leastCurrentRow).title) +
           " through R1";
}

std::string settingsSummary(const CircuitSettings& settings)
{
    // Relies on modes() keeping DividerMode's order. The default settings give "Divider, RL none";
    // at the adjust pin the other defaults give "Adjust pin, Vref 0.8V ±1%, Iadj 0, I(R1) at least
    // 5mA, RL none".
    std::string text(circuitRows::modes().at(static_cast<std::size_t>(settings.mode)));
    if (settings.mode != DividerMode::Divider)
        text += ", " + regulatorSummary(settings);
    if (settings.mode == DividerMode::AdjustPin)
        text += ", I(R1) at least " + std::string(circuitRows::leastR1Currents().at(settings.leastCurrentRow).title);
    text += ", RL " + std::string(circuitRows::loads().at(settings.loadRow).title);
    return text;
}
