/// \file The circuit panel: the settings of the circuit the divider sits in (load, mode,
/// reference, pin current, derating, package), for the main screen's figures to follow.
#pragma once

#include "calc/circuit/CircuitSettings.h"
#include "panels/Panel.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/PickerView.h"

#include <array>
#include <memory>

/// What the main screen and the circuit panel share: the settings, which the panel changes as
/// the user turns and presses, and those it had when it opened, which Cancel puts back.
struct CircuitSharedData {
    CircuitSettings settings;
    CircuitSettings opened;
};

class CircuitControllerDelegate : public virtual PanelDelegate {
public:
    /// The panel starts to slide out; the record holds the settings to compute with.
    virtual void circuitDone() = 0;
};

/// Three mode buttons with the mode's formula; five wheels (RL, Vref, its tolerance, the pin
/// current, the package); four derating buttons; for the adjust pin, four buttons of the least
/// current through R1 that its best pairs keep; a switch for the circuit's figures without a
/// load or a regulator; Done and Cancel. Done keeps the settings,
/// Cancel puts back those the panel opened with; both slide it out and send `circuitDone`.
class CircuitController : public Panel, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    enum Wheel : long { LoadWheel, ReferenceWheel, ToleranceWheel, CurrentWheel, PackageWheel, wheelCount };

    CircuitController();

    void viewDidLoad() override;

    long numberOfComponentsInPickerView(ui::PickerView& pickerView) override;
    long pickerViewNumberOfRowsInComponent(ui::PickerView& pickerView, long component) override;
    std::string pickerViewTitleForRow(ui::PickerView& pickerView, long row, long component) override;
    void pickerViewDidSelectRow(ui::PickerView& pickerView, long row, long component) override;
    std::string pickerViewAccessibilityLabelForComponent(ui::PickerView& pickerView, long component) override;

    /// A mode button (tag: the DividerMode).
    void modePressed(ui::Control* sender);
    /// A derating button (tag: the percent).
    void deratingPressed(ui::Control* sender);
    /// A least-current button (tag: its row of circuitRows::leastR1Currents()).
    void leastCurrentPressed(ui::Control* sender);
    /// Shows or hides the circuit's figures on the main screen without a load or a regulator.
    void figuresPressed(ui::Control* sender);
    void DonePressed(ui::Control* sender);
    void CancelPressed(ui::Control* sender);

    const std::shared_ptr<CircuitSharedData>& circuitData() const { return circuitData_; }
    void setCircuitData(std::shared_ptr<CircuitSharedData> data) { circuitData_ = std::move(data); }

    // Outlets.
    ui::PickerView* picker = nullptr;
    ui::Label* formula = nullptr;        // the mode's formula
    ui::Label* currentCaption = nullptr; // "Ifb" or "Iadj" over the pin current's wheel
    ui::Label* packageLimits = nullptr;  // the chosen package's working voltage and rating
    ui::Label* deratingCaption = nullptr;
    std::array<ui::Control*, 3> modeButtons{};
    std::array<ui::Control*, ratings::deratingPercents.size()> deratingButtons{};
    ui::Label* leastCurrentCaption = nullptr; // shown at the adjust pin, with its buttons
    std::array<ui::Control*, 4> leastCurrentButtons{};
    ui::Control* figuresButton = nullptr;

private:
    void showSettings();
    void close();

    std::shared_ptr<CircuitSharedData> circuitData_;
};
