/// \file The resistor value picker's controller.
#include "panels/ResistorPickerController.h"

#include "panels/PickerSearch.h"
#include "panels/TypedResistor.h"

namespace {

// The values are the picker's component numbers and also the indexes into wheelNames, so the two
// orders must agree, and numberOfComponentsInPickerView must return their count.
enum Wheel : long { IntegerWheel = 0, FractionWheel = 1, MagnitudeWheel = 2, ToleranceWheel = 3 };

// Indexed by the magnitude row, whose numbers panels::rowRule and panels::valueText read the same
// way: 0 ohms, 1 K, 2 M. The ohm sign shows on the wheel only; valueText writes nothing for row 0.
const char* const magnitudeTitles[] = {"\u03A9", "K", "M"}; // Ω is U+03A9
const char* const wheelNames[] = {"Integer part", "Fraction part", "Magnitude", "Tolerance"};

// The text of row `row` of `list`; empty for a wheel without rows, as when a table is missing.
std::string textAt(const std::vector<std::string>& list, long row)
{
    // The test for a negative row comes before the cast, which would turn -1 into a huge index.
    return row >= 0 && row < static_cast<long>(list.size()) ? list[static_cast<size_t>(row)] : std::string();
}

void reloadAndSelect(ui::PickerView& picker, long component, long row, bool animated)
{
    // Reloading comes first, so that the row is chosen among the wheel's new rows. Callers
    // therefore change `resistors` or `res_fraction` before they call this.
    picker.reloadComponent(component);
    picker.selectRow(row, component, animated);
}

const ui::Color refusedColour = ui::Color::colorWithRed(1, 0.45f, 0.4f, 1);

} // namespace

ResistorPickerController::ResistorPickerController() : Panel("ResistorPickerController")
{
    outlet("picker", picker, "PickerView");
    outlet("resistorID", resistorID, "Label");
    outlet("typedValue", typedValue, "TextField");
    outlet("typedValueNote", typedValueNote, "Label");
    action("donePressed:", [this](ui::Control* sender) { donePressed(sender); });
    action("cancelPressed:", [this](ui::Control* sender) { cancelPressed(sender); });
    action("typedValueChanged:", [this](ui::Control* sender) { typedValueChanged(sender); });
}

void ResistorPickerController::viewDidLoad()
{
    // Needs the record: setResistorData must have been called before anything asks for the view,
    // or this dereferences a null pointer.
    loadPickerDictionaryGivenValueInOhms(resistorData_->get_Value(), resistorData_->get_Tolerance());
    resistorID->setText(resistorData_->resistorName());
    // Taken before showTyped can change them; these are the colours it later puts back.
    typedColour_ = typedValue->textColor();
    noteColour_ = typedValueNote->textColor();
}

long ResistorPickerController::numberOfComponentsInPickerView(ui::PickerView&) { return 4; }

long ResistorPickerController::pickerViewNumberOfRowsInComponent(ui::PickerView&, long component)
{
    // Wheels 0 and 1 count what is loaded at the moment and have no rows when the table is
    // missing; the other two are fixed.
    switch (component) {
    case IntegerWheel: return static_cast<long>(res_integer().size());
    case FractionWheel: return static_cast<long>(res_fraction.size());
    case MagnitudeWheel: return 3;
    case ToleranceWheel: return static_cast<long>(panels::toleranceRows().size());
    default: return 0;
    }
}

std::string ResistorPickerController::pickerViewTitleForRow(ui::PickerView&, long row, long component)
{
    switch (component) {
    case IntegerWheel: return textAt(res_integer(), row);
    case FractionWheel: return textAt(res_fraction, row);
    case MagnitudeWheel: return row >= 0 && row < 3 ? magnitudeTitles[row] : "";
    case ToleranceWheel:
        return row >= 0 && row < static_cast<long>(panels::toleranceRows().size())
                   ? panels::toleranceRows()[static_cast<size_t>(row)].title
                   : "";
    default: return {};
    }
}

std::string ResistorPickerController::pickerViewAccessibilityLabelForComponent(ui::PickerView&, long component)
{
    return component >= IntegerWheel && component <= ToleranceWheel ? wheelNames[component] : "";
}

// Returns a copy, so that res_fraction stays valid when `resistors` is replaced by another table.
std::vector<std::string> ResistorPickerController::fractionsOfIntegerRow(long row) const
{
    return resistors.fractionList(textAt(res_integer(), row));
}

void ResistorPickerController::loadPickerDictionaryGivenValueInOhms(float valueInOhms, float tolerance)
{
    turnWheelsTo(valueInOhms, tolerance, false);
}

void ResistorPickerController::turnWheelsTo(float valueInOhms, float tolerance, bool typed)
{
    // For 4700 ohms and 5% this chooses the table Resistors_K_5P, scale 1000, magnitude row 1 and
    // tolerance row 1.
    panels::TableChoice choice = panels::openingRule(valueInOhms, tolerance);
    resistors = panels::loadValueTable(choice.name);
    // Without this, a typed value far beyond the table would fall outside closestPair's limit and
    // land on the first pair. If the M table ended at 10M, a typed 500M would lie 490,000,000 ohms
    // from the nearest pair and get the smallest one; moved to 10M first, it gets the last.
    if (typed)
        valueInOhms = panels::withinTable(resistors, valueInOhms, choice.scale);
    panels::ClosestPair closest = panels::closestPair(resistors, valueInOhms, choice.scale);
    // Rows 0, 0 when nothing is close: then this is the first integer's list, as it starts.
    res_fraction = fractionsOfIntegerRow(closest.integerRow);
    // The wheels are reloaded after both `resistors` and `res_fraction` are in place, since their
    // row counts and titles come from these.
    reloadAndSelect(*picker, MagnitudeWheel, choice.magnitudeRow, false);
    reloadAndSelect(*picker, IntegerWheel, closest.integerRow, false);
    reloadAndSelect(*picker, FractionWheel, closest.fractionRow, false);
    reloadAndSelect(*picker, ToleranceWheel, choice.toleranceRow, false);
}

void ResistorPickerController::pickerViewDidSelectRow(ui::PickerView& p, long row, long component)
{
    forgetTypedValue(); // the wheels no longer show what was typed
    // Integer and fraction are matched by the digits shown, not by the value in ohms.
    std::string shownFraction = textAt(res_fraction, p.selectedRowInComponent(FractionWheel));
    // A turn of the fraction wheel matches neither branch: no other wheel depends on it.
    if (component == IntegerWheel) {
        res_fraction = fractionsOfIntegerRow(row);
        // Going from 4.7 to an integer whose fractions are .1 and .6 selects row 1, as .7 is
        // nearer to .6.
        reloadAndSelect(p, FractionWheel, panels::indexOfClosestValue(shownFraction, res_fraction), true);
    } else if (component == MagnitudeWheel || component == ToleranceWheel) {
        // The turned wheel's row comes from the argument, the other one's from the picker.
        long magnitudeRow = component == MagnitudeWheel ? row : p.selectedRowInComponent(MagnitudeWheel);
        long toleranceRow = component == ToleranceWheel ? row : p.selectedRowInComponent(ToleranceWheel);
        // Read before the next statement replaces the table: res_integer() would then look up the
        // old row in the new list and give another number.
        std::string shownInteger = textAt(res_integer(), p.selectedRowInComponent(IntegerWheel));
        resistors = panels::loadValueTable(
            panels::rowRule(static_cast<int32_t>(magnitudeRow), static_cast<int32_t>(toleranceRow)));
        // Because digits are matched, 4.7K turned to M goes to the entry nearest 4.7M and not to
        // the one nearest 4700 ohms.
        long integerRow = panels::indexOfClosestValue(shownInteger, res_integer());
        reloadAndSelect(p, IntegerWheel, integerRow, false);
        // The fractions depend on the integer row just found, so this wheel is settled last.
        res_fraction = fractionsOfIntegerRow(integerRow);
        reloadAndSelect(p, FractionWheel, panels::indexOfClosestValue(shownFraction, res_fraction), true);
    }
}

void ResistorPickerController::typedValueChanged(ui::Control*)
{
    // An empty field or one of spaces is no error: the note is cleared and the wheels stay where
    // they are.
    if (typedValue->text().find_first_not_of(' ') == std::string::npos) {
        showTyped(typedColour_, "");
        return;
    }
    panels::TypedReading reading = panels::readTypedResistor(typedValue->text());
    if (!reading.resistor) {
        showTyped(refusedColour, "Not a value: " + reading.problem);
        return;
    }
    // A text that names no tolerance keeps the wheel's: "4k7" typed while the wheel is at 5% stays
    // at 5%.
    int32_t toleranceRow = reading.resistor->toleranceRow.value_or(
        static_cast<int32_t>(picker->selectedRowInComponent(ToleranceWheel)));
    // The row is turned into its percentage, which openingRule looks up again by exact comparison.
    // That works because both use the same constants.
    turnWheelsTo(reading.resistor->ohms, panels::toleranceRowAt(toleranceRow).percent, true);
    // Read after the wheels have turned, so the note names the entry that Done would write, which
    // may differ from the value typed.
    auto text = chosenText();
    showTyped(typedColour_, text ? "Done sets " + *text : "No values to choose from");
}

void ResistorPickerController::showTyped(const ui::Color& colour, const std::string& note)
{
    typedValue->setTextColor(colour);
    typedValueNote->setText(note);
    // The colour also serves as the switch: the field's normal colour gives the note its own
    // normal colour, and another colour is used for both.
    typedValueNote->setTextColor(colour == typedColour_ ? noteColour_ : colour);
}

void ResistorPickerController::forgetTypedValue()
{
    // Emptying the field also lifts a refusal: after a wheel is turned by hand, typedValueRefused
    // no longer holds Done back.
    typedValue->setText("");
    showTyped(typedColour_, "");
}

bool ResistorPickerController::typedValueRefused() const
{
    // Judged afresh from the field at each call, so there is no flag to keep in step with the
    // text.
    return typedValue->text().find_first_not_of(' ') != std::string::npos &&
           !panels::readTypedResistor(typedValue->text()).resistor;
}

std::optional<std::string> ResistorPickerController::chosenText() const
{
    long a = picker->selectedRowInComponent(IntegerWheel);
    long b = picker->selectedRowInComponent(FractionWheel);
    // Only these two rows are checked, because they index lists directly; valueText accepts any
    // magnitude or tolerance row.
    if (a < 0 || a >= static_cast<long>(res_integer().size()) || b < 0 || b >= static_cast<long>(res_fraction.size()))
        return std::nullopt;
    return panels::valueText(res_integer()[static_cast<size_t>(a)], res_fraction[static_cast<size_t>(b)],
                             static_cast<int32_t>(picker->selectedRowInComponent(MagnitudeWheel)),
                             static_cast<int32_t>(picker->selectedRowInComponent(ToleranceWheel)));
}

void ResistorPickerController::donePressed(ui::Control* sender)
{
    if (typedValueRefused())
        return; // the note says why; the wheels do not show what the field does
    // A wheel still turning counts with the row it is turning to: the one the user saw coming.
    picker->settleWheels();
    // A missing table leaves wheels 0 and 1 without rows: then there is no value to write, and
    // the label and the slots keep what they hold.
    if (auto text = chosenText()) {
        // The slots hold row numbers, not values. The integer and fraction rows mean something
        // only in the table that the magnitude and tolerance rows choose, so the four are written
        // together.
        resistorData_->setInteger(static_cast<int32_t>(picker->selectedRowInComponent(IntegerWheel)));
        resistorData_->setFraction(static_cast<int32_t>(picker->selectedRowInComponent(FractionWheel)));
        resistorData_->setMagnitude(static_cast<int32_t>(picker->selectedRowInComponent(MagnitudeWheel)));
        resistorData_->setTolerance(static_cast<int32_t>(picker->selectedRowInComponent(ToleranceWheel)));
        // A record may have no label; its slots are set all the same.
        if (ui::Label* label = resistorData_->resistorLabel())
            label->setText(*text);
    }
    // Reached also when there was no value to write: the panel still closes and reports
    // pickerDone.
    HideResistorPicker(sender);
}

void ResistorPickerController::cancelPressed(ui::Control*)
{
    // The slide starts before the listener is told. From then on the animation keeps this panel
    // alive, even if the listener lets go of its own pointer.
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
