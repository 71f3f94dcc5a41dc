/// \file The resistor value picker: the panel on which the user picks R1 or R2 from the tables.
#pragma once

#include "panels/Panel.h"
#include "panels/ResistorTables.h"
#include "panels/SharedData.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/TextField.h"

#include <memory>
#include <string>
#include <vector>

/// Four wheels: integer part, fraction part, magnitude (Ω, K, M) and tolerance (1%, 5%). It
/// opens on the table entry closest to the resistor's value, keeps the shown number as close as
/// it can when a wheel turns, and on Done writes the rows into the record's slots and the value
/// text into the resistor's label, then slides out and sends `pickerDone`. Its Cancel writes
/// nothing, slides out and sends `pickerCancelled`.
class ResistorPickerController : public Panel, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    ResistorPickerController();

    void viewDidLoad() override;

    long numberOfComponentsInPickerView(ui::PickerView& pickerView) override;
    long pickerViewNumberOfRowsInComponent(ui::PickerView& pickerView, long component) override;
    std::string pickerViewTitleForRow(ui::PickerView& pickerView, long row, long component) override;
    void pickerViewDidSelectRow(ui::PickerView& pickerView, long row, long component) override;
    std::string pickerViewAccessibilityLabelForComponent(ui::PickerView& pickerView, long component) override;

    /// Loads the table for `valueInOhms` and `tolerance` (percent) and turns the wheels to the
    /// closest entry.
    void loadPickerDictionaryGivenValueInOhms(float valueInOhms, float tolerance);
    void donePressed(ui::Control* sender);
    void cancelPressed(ui::Control* sender);
    /// The user typed into `typedValue`: the wheels go to the entry closest to what it reads,
    /// as the picker opens on a value.
    void typedValueChanged(ui::Control* sender);
    /// Slides the picker out to y = 480 and sends `pickerDone`.
    void HideResistorPicker(ui::Control* sender);

    const std::shared_ptr<ResistorSharedData>& resistorData() const { return resistorData_; }
    void setResistorData(std::shared_ptr<ResistorSharedData> data) { resistorData_ = std::move(data); }

    // Outlets.
    ui::PickerView* picker = nullptr;
    ui::Label* resistorID = nullptr; // the resistor's name
    ui::TextField* typedValue = nullptr;

    /// The table in use; its integer list is `res_integer`, the rows of wheel 0.
    panels::ValueTable resistors;
    const std::vector<std::string>& res_integer() const { return resistors.integerList; }
    /// The fraction list of the integer at wheel 0's selected row: the rows of wheel 1.
    std::vector<std::string> res_fraction;

protected:
    ui::View* firstFocus() override { return picker; }

private:
    // The fraction list of integer row `row`; empty when the table has no such row.
    std::vector<std::string> fractionsOfIntegerRow(long row) const;

    std::shared_ptr<ResistorSharedData> resistorData_;
};
