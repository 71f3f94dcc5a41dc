/// \file The resistor value picker: the panel on which the user picks R1 or R2 from the tables.
#pragma once

#include "panels/Panel.h"
#include "panels/ResistorTables.h"
#include "panels/SharedData.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/TextField.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Four wheels: integer part, fraction part, magnitude (Ω, K, M) and tolerance (1%, 5%, then
/// the finer and coarser ones). It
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
    /// The user typed into `typedValue`: the wheels go to the entry closest to what it reads
    /// (beyond the table, to the end it is beyond), and `typedValueNote` says what Done will set;
    /// a text that is no value moves nothing, shows in the refused colour, and the note says why.
    void typedValueChanged(ui::Control* sender);
    /// Slides the picker out to y = 480 and sends `pickerDone`.
    void HideResistorPicker(ui::Control* sender);

    const std::shared_ptr<ResistorSharedData>& resistorData() const { return resistorData_; }
    void setResistorData(std::shared_ptr<ResistorSharedData> data) { resistorData_ = std::move(data); }

    // Outlets.
    ui::PickerView* picker = nullptr;
    ui::Label* resistorID = nullptr; // the resistor's name
    ui::TextField* typedValue = nullptr;
    ui::Label* typedValueNote = nullptr; // what the typed text sets, or why it sets nothing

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
    // Loads the table of the value and tolerance and turns the wheels to the pair closest to the
    // value. Opening, a value 10^8 ohms or more from every pair gets the first; typed, a value
    // beyond either end of the table gets that end.
    void turnWheelsTo(float valueInOhms, float tolerance, bool typed);
    // The label text Done writes for the wheels' rows; nothing while wheel 0 or 1 has no rows.
    std::optional<std::string> chosenText() const;
    // The field's text in `colour` and the note below it: the layout's colours, or both refused.
    void showTyped(const ui::Color& colour, const std::string& note);
    // What the field holds does not show on the wheels any more.
    void forgetTypedValue();
    // The field holds text that is no value: Done must not take the wheels for it.
    bool typedValueRefused() const;

    std::shared_ptr<ResistorSharedData> resistorData_;
    // The layout's colours of the field's text and of the note, for text that reads as a value.
    ui::Color typedColour_ = ui::Color::black();
    ui::Color noteColour_ = ui::Color::black();
};
