/// \file The circuit panel's controller.
#include "calc/circuit/CircuitController.h"

#include "foundation/Text.h"

#include <algorithm>

using foundation::format;

namespace {

// Edits the shared circuit settings through wheels and buttons: each choice is written straight
// into the record, and showSettings then redraws the captions and highlights from it. The wheel
// callbacks number the wheels by the Wheel enum, which rowCount, rowOf and the title switch each
// turn into a list or a stored row, so the three must change together. viewDidLoad keeps a copy of
// the settings for Cancel, and both ways out pass through close. The record must be set with
// setCircuitData before the view loads, because viewDidLoad already dereferences it.
const ui::Color chosenFace = ui::Color::colorWithRed(0.2f, 0.42f, 0.78f, 1);
const ui::Color plainFace = ui::Color::colorWithRed(0.3f, 0.32f, 0.36f, 1);

// Indexed by the Wheel value, so the order here must follow the enum.
constexpr const char* wheelNames[] = {"Load RL", "Vref", "Vref tolerance", "Pin current", "Package"};

// The rows of one wheel, or the package names.
long rowCount(long component)
{
    // PackageWheel has no case of its own: it takes the default, as does a number outside the
    // enum.
    switch (component) {
    case CircuitController::LoadWheel: return long(circuitRows::loads().size());
    case CircuitController::ReferenceWheel: return long(circuitRows::references().size());
    case CircuitController::ToleranceWheel: return long(circuitRows::referenceTolerances().size());
    case CircuitController::CurrentWheel: return long(circuitRows::pinCurrents().size());
    default: return long(ratings::packages().size());
    }
}

// Returns a reference so that one mapping serves both directions: viewDidLoad reads the row to
// place a wheel, and pickerViewDidSelectRow writes the row the user turned to.
std::size_t& rowOf(CircuitSettings& settings, long component)
{
    switch (component) {
    case CircuitController::LoadWheel: return settings.loadRow;
    case CircuitController::ReferenceWheel: return settings.referenceRow;
    case CircuitController::ToleranceWheel: return settings.toleranceRow;
    case CircuitController::CurrentWheel: return settings.currentRow;
    default: return settings.packageRow;
    }
}

} // namespace

CircuitController::CircuitController() : Panel("CircuitController")
{
    outlet("picker", picker, "PickerView");
    outlet("formula", formula, "Label");
    outlet("currentCaption", currentCaption, "Label");
    outlet("packageLimits", packageLimits, "Label");
    outlet("deratingCaption", deratingCaption, "Label");
    // The names run from mode0 to mode2, and the position is also the DividerMode value that
    // showSettings compares when it colours the buttons.
    for (std::size_t i = 0; i < modeButtons.size(); ++i)
        outlet(format("mode%zu", i), modeButtons[i], "Control");
    // These outlets are named by their percent, not by position, so changing a value in
    // deratingPercents also changes the outlet name it is bound under.
    for (std::size_t i = 0; i < deratingButtons.size(); ++i)
        outlet(format("derating%d", ratings::deratingPercents[i]), deratingButtons[i], "Control");
    outlet("leastCurrentCaption", leastCurrentCaption, "Label");
    for (std::size_t i = 0; i < leastCurrentButtons.size(); ++i)
        outlet(format("leastCurrent%zu", i), leastCurrentButtons[i], "Control");
    // The handlers capture this, so they may run only while the controller exists.
    action("leastCurrentPressed:", [this](ui::Control* sender) { leastCurrentPressed(sender); });
    action("modePressed:", [this](ui::Control* sender) { modePressed(sender); });
    action("deratingPressed:", [this](ui::Control* sender) { deratingPressed(sender); });
    outlet("figuresButton", figuresButton, "Control");
    action("figuresPressed:", [this](ui::Control* sender) { figuresPressed(sender); });
    action("DonePressed:", [this](ui::Control* sender) { DonePressed(sender); });
    action("CancelPressed:", [this](ui::Control* sender) { CancelPressed(sender); });
}

void CircuitController::viewDidLoad()
{
    // Copied before any wheel is touched, so that Cancel returns to the settings as they stood
    // when the view loaded.
    circuitData_->opened = circuitData_->settings;
    for (long component = 0; component < wheelCount; ++component) {
        // The rows are loaded before one is selected, since a selection means nothing to a wheel
        // that does not yet know its rows.
        picker->reloadComponent(component);
        picker->selectRow(long(rowOf(circuitData_->settings, component)), component, false);
    }
    showSettings();
}

long CircuitController::numberOfComponentsInPickerView(ui::PickerView&) { return wheelCount; }

long CircuitController::pickerViewNumberOfRowsInComponent(ui::PickerView&, long component) { return rowCount(component); }

std::string CircuitController::pickerViewTitleForRow(ui::PickerView&, long row, long component)
{
    // A negative row turns into a huge index here, so at() throws std::out_of_range for it just as
    // for a row past the end.
    const auto index = static_cast<std::size_t>(row);
    switch (component) {
    case LoadWheel: return std::string(circuitRows::loads().at(index).title);
    case ReferenceWheel: return std::string(circuitRows::references().at(index).title);
    case ToleranceWheel: return std::string(circuitRows::referenceTolerances().at(index).title);
    case CurrentWheel: return std::string(circuitRows::pinCurrents().at(index).title);
    default: return std::string(ratings::packages().at(index).name.substr(0, 6)); // "leaded"
    }
}

std::string CircuitController::pickerViewAccessibilityLabelForComponent(ui::PickerView&, long component)
{
    // The plain array has no range check of its own, hence the clamp: -1 gives "Load RL" and 9
    // gives "Package". The enum's long base makes wheelCount - 1 a long, the one type std::clamp
    // needs for all three arguments.
    return wheelNames[std::clamp(component, 0L, wheelCount - 1)];
}

void CircuitController::pickerViewDidSelectRow(ui::PickerView&, long row, long component)
{
    rowOf(circuitData_->settings, component) = static_cast<std::size_t>(row);
    showSettings();
}

void CircuitController::modePressed(ui::Control* sender)
{
    // The clamp keeps the cast within the three modes: a tag of -1 gives Divider, 5 gives
    // AdjustPin.
    circuitData_->settings.mode = static_cast<DividerMode>(std::clamp(sender->tag(), 0, 2));
    showSettings();
}

void CircuitController::deratingPressed(ui::Control* sender)
{
    const auto& percents = ratings::deratingPercents;
    // The percents are separate values and not a range, so a tag that is not in the list is
    // ignored instead of clamped, and the earlier percent stays.
    if (std::find(percents.begin(), percents.end(), sender->tag()) != percents.end())
        circuitData_->settings.deratingPercent = sender->tag();
    showSettings();
}

void CircuitController::leastCurrentPressed(ui::Control* sender)
{
    // The lower limit is applied before the cast, because a negative tag would otherwise wrap to a
    // huge row and end up as the last one. So -1 gives row 0, and 9 gives row 3.
    circuitData_->settings.leastCurrentRow =
        std::min(static_cast<std::size_t>(std::max(sender->tag(), 0)), circuitRows::leastR1Currents().size() - 1);
    showSettings();
}

void CircuitController::figuresPressed(ui::Control*)
{
    // Switching this off hides the figures only for a plain divider without a load;
    // CircuitStrip::showsFigures keeps them on otherwise.
    circuitData_->settings.figuresShown = !circuitData_->settings.figuresShown;
    showSettings();
}

// Redraws everything but the wheels, so a handler need not know which captions depend on its
// setting. The wheels are placed only in viewDidLoad.
void CircuitController::showSettings()
{
    const CircuitSettings& settings = circuitData_->settings;
    formula->setText(std::string(modeFormula(settings.mode)));
    currentCaption->setText(std::string(pinCurrentName(settings.mode)));
    const ratings::Package& package = settings.package();
    // The copies into std::string give %s the terminated text it needs, and they live until format
    // returns.
    packageLimits->setText(format("%s: up to %g V, %s", std::string(package.name).c_str(), double(package.workingVolts),
                                  std::string(package.rating.text).c_str()));
    deratingCaption->setText(format("Parts run at no more than %d %% of their rating", settings.deratingPercent));
    for (std::size_t i = 0; i < modeButtons.size(); ++i)
        modeButtons[i]->setBackgroundColor(static_cast<std::size_t>(settings.mode) == i ? chosenFace : plainFace);
    for (std::size_t i = 0; i < deratingButtons.size(); ++i)
        deratingButtons[i]->setBackgroundColor(ratings::deratingPercents[i] == settings.deratingPercent ? chosenFace
                                                                                                        : plainFace);
    figuresButton->setBackgroundColor(settings.figuresShown ? chosenFace : plainFace);
    // Only an adjust pin needs its minimum load through R1.
    const bool adjust = settings.mode == DividerMode::AdjustPin;
    // The leading :: is needed: inside the class the plain name means the label, which hides the
    // free function that writes the caption.
    leastCurrentCaption->setText(::leastCurrentCaption(settings));
    leastCurrentCaption->setHidden(!adjust);
    for (std::size_t i = 0; i < leastCurrentButtons.size(); ++i) {
        // Hiding the buttons leaves leastCurrentRow alone, so the choice is still there when the
        // user comes back to the adjust pin.
        leastCurrentButtons[i]->setHidden(!adjust);
        leastCurrentButtons[i]->setBackgroundColor(settings.leastCurrentRow == i ? chosenFace : plainFace);
    }
}

void CircuitController::DonePressed(ui::Control*) { close(); }

void CircuitController::CancelPressed(ui::Control*)
{
    // Restored before close, because the listener told there computes with whatever the record
    // holds at that moment.
    circuitData_->settings = circuitData_->opened;
    close();
}

void CircuitController::close()
{
    // The slide starts before the listener is told, as circuitDone promises. Without a listener
    // the panel still slides out.
    slideOutToScreenBottom();
    if (auto* listener = delegateAnswering<CircuitControllerDelegate>())
        listener->circuitDone();
}
