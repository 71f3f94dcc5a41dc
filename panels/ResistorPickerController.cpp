/// \file The resistor value picker's controller.
#include "panels/ResistorPickerController.h"

#include "panels/PickerSearch.h"
#include "panels/TypedResistor.h"

namespace {

enum Wheel : long { IntegerWheel = 0, FractionWheel = 1, MagnitudeWheel = 2, ToleranceWheel = 3 };

const char* const magnitudeTitles[] = {"\u03A9", "K", "M"}; // Ω is U+03A9
const char* const toleranceTitles[] = {"1%", "5%"};
const char* const wheelNames[] = {"Integer part", "Fraction part", "Magnitude", "Tolerance"};

// The text of row `row` of `list`; empty for a wheel without rows, as when a table is missing.
std::string textAt(const std::vector<std::string>& list, long row)
{
    return row >= 0 && row < static_cast<long>(list.size()) ? list[static_cast<size_t>(row)] : std::string();
}

void reloadAndSelect(ui::PickerView& picker, long component, long row, bool animated)
{
    picker.reloadComponent(component);
    picker.selectRow(row, component, animated);
}

} // namespace

ResistorPickerController::ResistorPickerController() : Panel("ResistorPickerController")
{
    outlet("picker", picker, "PickerView");
    outlet("resistorID", resistorID, "Label");
    outlet("typedValue", typedValue, "TextField");
    action("donePressed:", [this](ui::Control* sender) { donePressed(sender); });
    action("cancelPressed:", [this](ui::Control* sender) { cancelPressed(sender); });
    action("typedValueChanged:", [this](ui::Control* sender) { typedValueChanged(sender); });
}

void ResistorPickerController::viewDidLoad()
{
    loadPickerDictionaryGivenValueInOhms(resistorData_->get_Value(), resistorData_->get_Tolerance());
    resistorID->setText(resistorData_->resistorName());
}

long ResistorPickerController::numberOfComponentsInPickerView(ui::PickerView&) { return 4; }

long ResistorPickerController::pickerViewNumberOfRowsInComponent(ui::PickerView&, long component)
{
    switch (component) {
    case IntegerWheel: return static_cast<long>(res_integer().size());
    case FractionWheel: return static_cast<long>(res_fraction.size());
    case MagnitudeWheel: return 3;
    case ToleranceWheel: return 2;
    default: return 0;
    }
}

std::string ResistorPickerController::pickerViewTitleForRow(ui::PickerView&, long row, long component)
{
    switch (component) {
    case IntegerWheel: return textAt(res_integer(), row);
    case FractionWheel: return textAt(res_fraction, row);
    case MagnitudeWheel: return row >= 0 && row < 3 ? magnitudeTitles[row] : "";
    case ToleranceWheel: return row >= 0 && row < 2 ? toleranceTitles[row] : "";
    default: return {};
    }
}

std::string ResistorPickerController::pickerViewAccessibilityLabelForComponent(ui::PickerView&, long component)
{
    return component >= IntegerWheel && component <= ToleranceWheel ? wheelNames[component] : "";
}

std::vector<std::string> ResistorPickerController::fractionsOfIntegerRow(long row) const
{
    return resistors.fractionList(textAt(res_integer(), row));
}

void ResistorPickerController::loadPickerDictionaryGivenValueInOhms(float valueInOhms, float tolerance)
{
    panels::TableChoice choice = panels::openingRule(valueInOhms, tolerance);
    resistors = panels::loadValueTable(choice.name);
    panels::ClosestPair closest = panels::closestPair(resistors, valueInOhms, choice.scale);
    // Rows 0, 0 when nothing is close: then this is the first integer's list, as it starts.
    res_fraction = fractionsOfIntegerRow(closest.integerRow);
    reloadAndSelect(*picker, MagnitudeWheel, choice.magnitudeRow, false);
    reloadAndSelect(*picker, IntegerWheel, closest.integerRow, false);
    reloadAndSelect(*picker, FractionWheel, closest.fractionRow, false);
    reloadAndSelect(*picker, ToleranceWheel, choice.toleranceRow, false);
}

void ResistorPickerController::pickerViewDidSelectRow(ui::PickerView& p, long row, long component)
{
    typedValue->setText(""); // the wheels no longer show what was typed
    // Integer and fraction are matched by the digits shown, not by the value in ohms.
    std::string shownFraction = textAt(res_fraction, p.selectedRowInComponent(FractionWheel));
    if (component == IntegerWheel) {
        res_fraction = fractionsOfIntegerRow(row);
        reloadAndSelect(p, FractionWheel, panels::indexOfClosestValue(shownFraction, res_fraction), true);
    } else if (component == MagnitudeWheel || component == ToleranceWheel) {
        long magnitudeRow = component == MagnitudeWheel ? row : p.selectedRowInComponent(MagnitudeWheel);
        long toleranceRow = component == ToleranceWheel ? row : p.selectedRowInComponent(ToleranceWheel);
        std::string shownInteger = textAt(res_integer(), p.selectedRowInComponent(IntegerWheel));
        resistors = panels::loadValueTable(
            panels::rowRule(static_cast<int32_t>(magnitudeRow), static_cast<int32_t>(toleranceRow)));
        long integerRow = panels::indexOfClosestValue(shownInteger, res_integer());
        reloadAndSelect(p, IntegerWheel, integerRow, false);
        res_fraction = fractionsOfIntegerRow(integerRow);
        reloadAndSelect(p, FractionWheel, panels::indexOfClosestValue(shownFraction, res_fraction), true);
    }
}

void ResistorPickerController::typedValueChanged(ui::Control*)
{
    auto typed = panels::readTypedResistor(typedValue->text());
    if (!typed)
        return; // half typed, or no value: the wheels stay where they are
    float shownTolerance = picker->selectedRowInComponent(ToleranceWheel) == 0 ? 1.0f : 5.0f;
    loadPickerDictionaryGivenValueInOhms(typed->ohms, typed->tolerance.value_or(shownTolerance));
}

void ResistorPickerController::donePressed(ui::Control* sender)
{
    // A wheel still turning counts with the row it is turning to: the one the user saw coming.
    picker->settleWheels();
    long a = picker->selectedRowInComponent(IntegerWheel);
    long b = picker->selectedRowInComponent(FractionWheel);
    long m = picker->selectedRowInComponent(MagnitudeWheel);
    long k = picker->selectedRowInComponent(ToleranceWheel);
    // A missing table leaves wheels 0 and 1 without rows: then there is no value to write, and
    // the label and the slots keep what they hold.
    bool chosen = a >= 0 && a < static_cast<long>(res_integer().size()) && b >= 0 &&
                  b < static_cast<long>(res_fraction.size());
    if (chosen) {
        resistorData_->setInteger(static_cast<int32_t>(a));
        resistorData_->setFraction(static_cast<int32_t>(b));
        resistorData_->setMagnitude(static_cast<int32_t>(m));
        resistorData_->setTolerance(static_cast<int32_t>(k));
        if (ui::Label* label = resistorData_->resistorLabel())
            label->setText(panels::valueText(res_integer()[static_cast<size_t>(a)], res_fraction[static_cast<size_t>(b)],
                                             static_cast<int32_t>(m), static_cast<int32_t>(k)));
    }
    HideResistorPicker(sender);
}

void ResistorPickerController::cancelPressed(ui::Control*)
{
    slideOutToScreenBottom();
    if (auto* listener = delegateAnswering<ResistorPickerControllerDelegate>())
        listener->pickerCancelled();
}

void ResistorPickerController::HideResistorPicker(ui::Control*)
{
    slideOutToScreenBottom();
    if (auto* listener = delegateAnswering<ResistorPickerControllerDelegate>())
        listener->pickerDone();
}
