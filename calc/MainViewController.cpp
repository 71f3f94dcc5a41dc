/// \file The main screen's state, its field actions, the panels' callbacks and their showing.
#include "calc/MainViewController.h"

#include "calc/circuit/CircuitText.h"
#include "calc/ResultText.h"
#include "calc/ValueText.h"
#include "panels/HelpController.h"
#include "panels/KeypadController.h"
#include "panels/PanelPresentation.h"
#include "panels/ResistorPickerController.h"
#include "panels/SolveController.h"
#include "scene/ResistorModel.h"
#include "scene/SceneView.h"
#include "ui/Window.h"

#include <algorithm>
#include <iterator>
#include <utility>

using ui::Control;

namespace {

// Enough to take back every input of a long session, and a bound all the same.
constexpr size_t historyLimit = 100;

} // namespace

MainViewController::MainViewController() : ui::ViewController("MainViewController")
{
    // Each entry pairs a name in the layout with the address of the member that is to hold that
    // view.
    const PartsStrip::Outlets<ui::Label> labels = {
        {"r1_value", &r1_value},   {"r2_value", &r2_value},         {"vInLabel", &vInLabel},
        {"vOutLabel", &vOutLabel}, {"vOutHi", &vOutHi},             {"vOutLo", &vOutLo},
        {"vInHi", &vInHi},         {"vInLo", &vInLo},               {"currentLabel", &currentLabel},
        {"powerLabel", &powerLabel}, {"wantedLabel", &wantedLabel}, {"voltageInstructions", &voltageInstructions},
        {"resistorInstructions", &resistorInstructions}};
    // The strips list their own labels in the same form, so one loop connects this controller's
    // slots and theirs.
    for (const auto& table : {labels, partsStrip_.labelOutlets(), circuitStrip_.labelOutlets()})
        for (auto [name, slot] : table)
            outlet(name, *slot, "Label");
    for (auto [name, slot] : partsStrip_.controlOutlets())
        outlet(name, *slot, "Control");
    // The GL view cannot be had on a machine without a GL context; the figures work without it.
    outlet("glView", glView, "GLView", Connection::Optional);

    using Action = void (MainViewController::*)(Control*);
    const std::pair<const char*, Action> actions[] = {
        {"VinPressed:", &MainViewController::VinPressed},         {"VoutPressed:", &MainViewController::VoutPressed},
        {"r1Pressed:", &MainViewController::r1Pressed},           {"r2Pressed:", &MainViewController::r2Pressed},
        {"pairsPressed:", &MainViewController::pairsPressed},     {"nearestPressed:", &MainViewController::nearestPressed},
        {"helpPressed:", &MainViewController::helpPressed},       {"circuitPressed:", &MainViewController::circuitPressed}};
    // The handler runs long after this table is gone, so it holds the method pointer by value and
    // not by reference.
    for (const auto& [selector, method] : actions)
        action(selector, [this, method = method](Control* sender) { (this->*method)(sender); });
}

MainViewController::~MainViewController() = default;

// The shared data must exist before the first snapshot, which reads the circuit settings, and the
// views must be gathered before it too, or it would hold none of them.
void MainViewController::viewDidLoad()
{
    keypadData = std::make_shared<KeypadSharedData>();
    resistorData = std::make_shared<ResistorSharedData>();
    solveData = std::make_shared<SolveSharedData>();
    pairsData = std::make_shared<BestPairsSharedData>();
    circuitData = std::make_shared<CircuitSharedData>();
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // caller would hold a reference to a temporary. The series itself stays in the strip.
    pairsData->series = [this](int32_t toleranceRow) -> const parts::Series& { return partsStrip_.series(toleranceRow); };
    // Both resistors start on the "K" row at 5 %, as a new model shows 1000 ohms at 5 %.
    for (int resistor : {0, 1}) {
        integerIndex[resistor] = 0;
        fractionIndex[resistor] = 0;
        magnitudeIndex[resistor] = 1;
        toleranceIndex[resistor] = 1;
    }
    clearHighsAndLows();
    clearParts();
    solvingFor = SolveForUnset;
    scene_.createScene();
    showSolveController = 0;
    scene_.startFrames(glView);
    findShownViews(*view());
    // Taken last, when all the starting values are in place: this is the state that Start over
    // returns to and compares with.
    firstScreen_ = snapshot();
}

// Compares what the user sees and has chosen. The resistor models, the spin, the nearest
// candidates, the wanted Vout and the selector flag are left out, so a change in those alone makes
// no step to undo.
bool MainViewController::Snapshot::sameFigures(const Snapshot& other) const
{
    return views == other.views && integerIndex == other.integerIndex && fractionIndex == other.fractionIndex &&
           magnitudeIndex == other.magnitudeIndex && toleranceIndex == other.toleranceIndex && solvingFor == other.solvingFor &&
           circuit == other.circuit;
}

// Found in the tree, so that a view added to the layout is taken back with the rest. The panels
// that later slide over the main view are not of it.
void MainViewController::findShownViews(ui::View& view)
{
    // A view is added before its subviews, and the resulting order is the one that snapshot() and
    // restore() both index by.
    if (dynamic_cast<ui::Label*>(&view) || dynamic_cast<Control*>(&view))
        shownViews_.push_back(&view);
    for (const auto& subview : view.subviews())
        findShownViews(*subview);
}

// The instructions keep only whether they show: once emptied, their text stays so.
MainViewController::Snapshot MainViewController::snapshot() const
{
    // The values follow the order of Snapshot's members. The models are copied whole, so later
    // changes to them do not reach a kept state. The list of views starts empty and is filled
    // below.
    Snapshot state{{}, integerIndex, fractionIndex, magnitudeIndex, toleranceIndex, solvingFor, showSolveController,
                   *r1Model(), *r2Model(), Get_Spin_Resistors(), partsStrip_.nearest(), wantedVout_, wantedShownWith_,
                   circuitData->settings};
    // Every shown view gets an entry, even one of which only the hidden flag matters, so that
    // entry i always belongs to shownViews_[i].
    for (ui::View* view : shownViews_) {
        auto* label = dynamic_cast<ui::Label*>(view);
        if (label && label != voltageInstructions && label != resistorInstructions)
            state.views.push_back({label->text(), label->textColor(), label->isHidden()});
        else
            state.views.push_back({"", {}, view->isHidden()});
    }
    return state;
}

// Puts a kept state back without solving: results, colours and bounds return as they were shown
// and are not computed anew.
void MainViewController::restore(const Snapshot& state)
{
    for (size_t i = 0; i < shownViews_.size(); ++i) {
        auto* label = dynamic_cast<ui::Label*>(shownViews_[i]);
        // The same test as in snapshot(): the other entries carry an empty text, which would wipe
        // the label if it were written back.
        if (label && label != voltageInstructions && label != resistorInstructions) {
            label->setText(state.views[i].text);
            label->setTextColor(state.views[i].color);
        }
        shownViews_[i]->setHidden(state.views[i].hidden);
    }
    partsStrip_.restoreNearest(state.nearest);
    wantedVout_ = state.wantedVout;
    wantedShownWith_ = state.wantedShownWith;
    circuitData->settings = state.circuit;
    integerIndex = state.integerIndex;
    fractionIndex = state.fractionIndex;
    magnitudeIndex = state.magnitudeIndex;
    toleranceIndex = state.toleranceIndex;
    solvingFor = state.solvingFor;
    showSolveController = state.showSolveController;
    *r1Model() = state.r1;
    *r2Model() = state.r2;
    if (Get_Spin_Resistors() != state.spin)
        Set_Spin_Resistors(state.spin);
    // Needs both the label texts and solvingFor restored, as it works out from them which field to
    // call computed.
    markComputed();
    scene_.drawNow();
}

void MainViewController::keep(std::vector<Snapshot>& steps, Snapshot state)
{
    // With 100 states kept, the oldest is dropped to make room, so the list never grows past the
    // limit and the latest steps survive.
    if (steps.size() == historyLimit)
        steps.erase(steps.begin());
    steps.push_back(std::move(state));
}

void MainViewController::remember(Snapshot state)
{
    keep(history_, std::move(state));
    redoable_.clear(); // a new input: what was taken back cannot follow it
}

// Closes the input that beginInput() opened. It becomes a step only if the figures now differ from
// those before it; either way the earlier state is let go, and a second call does nothing.
void MainViewController::recordInput()
{
    if (beforeInput_ && !beforeInput_->sameFigures(snapshot()))
        remember(std::move(*beforeInput_));
    beforeInput_.reset();
}

// For a cancelled input: the screen returns to the state before it. Neither list is touched, so
// what could be undone or redone still can.
void MainViewController::takeBackInput()
{
    if (beforeInput_)
        restore(*beforeInput_);
    beforeInput_.reset();
}

// Starting over is itself a step: the present state goes into the history, so Undo brings it back.
// On an untouched first screen nothing is recorded.
void MainViewController::startOver()
{
    Snapshot now = snapshot();
    if (now.sameFigures(*firstScreen_))
        return;
    remember(std::move(now));
    restore(*firstScreen_);
}

// Undo and redo are the same move in opposite directions. With A in the history and B on screen,
// undo puts B in the redoable list and shows A; redo then swaps them back.
void MainViewController::step(std::vector<Snapshot>& from, std::vector<Snapshot>& to)
{
    if (from.empty())
        return;
    Snapshot target = std::move(from.back());
    from.pop_back();
    // Uses keep() and not remember(), which would empty the redoable list in the middle of the
    // move.
    keep(to, snapshot());
    restore(target);
}

void MainViewController::undo() { step(history_, redoable_); }

void MainViewController::redo() { step(redoable_, history_); }

void MainViewController::focusOn(ui::View* view)
{
    // Does nothing for a null view or while the main view is in no window.
    if (ui::Window* window = this->view()->window(); window && view)
        window->setFocus(view);
}

// Null while nothing is chosen, and callers rely on that to mean that no field is computed.
ui::Label* MainViewController::computedLabel() const
{
    switch (solvingFor) {
    case SolveForVin: return vInLabel;
    case SolveForVout: return vOutLabel;
    case SolveForR1: return r1_value;
    case SolveForR2: return r2_value;
    default: return nullptr;
    }
}

// The hint goes on the field around each label. All four are written each time, so a field that
// was computed before loses its hint when another takes over.
void MainViewController::markComputed()
{
    ui::Label* computed = computedLabel();
    for (ui::Label* value : {vInLabel, vOutLabel, r1_value, r2_value})
        value->superview()->setAccessibilityHint(value == computed && holdsFigure(value->text()) ? "computed" : "");
}

void MainViewController::focusResult()
{
    // A computed label that holds no figure is passed over, and the focus stays where it was.
    if (ui::Label* computed = computedLabel(); computed && holdsFigure(computed->text()))
        focusOn(computed->superview());
}

// Shared by Vin and Vout. The input is begun before anything changes, so that the state a Cancel
// returns to has neither the emptied instructions nor the raised flag.
void MainViewController::openKeypad(int32_t quantity, ui::Label* label, const char* name)
{
    beginInput();
    focusOn(label->superview());
    voltageInstructions->setText("");
    // Editing the figure that is being computed would be overwritten by the next solve, so the
    // flag makes that solve ask for another quantity first.
    if (solvingFor == quantity)
        showSolveController = 1;
    keypadData->setVoltage(label);
    keypadData->setVoltageName(name);
    showKeypad();
}

void MainViewController::VinPressed(Control*) { openKeypad(SolveForVin, vInLabel, "Vin"); }

void MainViewController::VoutPressed(Control*) { openKeypad(SolveForVout, vOutLabel, "Vout"); }

void MainViewController::openResistorPicker(int32_t quantity, int resistor, ui::Label* label, const char* name,
                                            const ResistorModel& model)
{
    beginInput();
    focusOn(label->superview());
    resistorInstructions->setText("");
    if (solvingFor == quantity)
        showSolveController = 1;
    resistorData->setResistorLabel(label);
    // The picker gets pointers to this resistor's own rows, slot 0 for R1 and 1 for R2. restore()
    // assigns into the same arrays, so the pointers stay good.
    resistorData->setIntegerPtr(&integerIndex[resistor]);
    resistorData->setFractionPtr(&fractionIndex[resistor]);
    resistorData->setMagnitudePtr(&magnitudeIndex[resistor]);
    resistorData->setTolerancePtr(&toleranceIndex[resistor]);
    resistorData->setResistorName(name);
    resistorData->set_Tolerance(model.tolerance());
    resistorData->set_Value(model.value());
    showResistorPicker();
}

void MainViewController::r1Pressed(Control*) { openResistorPicker(SolveForR1, 0, r1_value, "R1", *r1Model()); }

void MainViewController::r2Pressed(Control*) { openResistorPicker(SolveForR2, 1, r2_value, "R2", *r2Model()); }

// An input is completed once its panel has written (Cancel leaves the figures as they were, and
// so is no step to take back). An edit of the computed figure is completed only by the choice
// on the selector that it brings up: the two are taken back together.
void MainViewController::keypadDone()
{
    // Recording comes before the solve so that only what the panel wrote is compared. With the
    // flag up, the solve below opens the selector, and the input stays open until
    // solveControllerDone() or solveControllerCancelled().
    if (!showSolveController)
        recordInput();
    solve();
    scene_.drawNow();
}

void MainViewController::pickerDone()
{
    if (!showSolveController)
        recordInput();
    solve();
}

// Here the solve comes before the recording: the choice of quantity is part of the input, and the
// state compared with is still the one from before the edit. One Undo therefore takes back edit
// and choice.
void MainViewController::solveControllerDone()
{
    selectWhatToSolveFor();
    recordInput();
}

void MainViewController::pickerCancelled() { takeBackInput(); }

void MainViewController::solveControllerCancelled() { takeBackInput(); }

// The wanted Vout is moved out of its slot as it is written to the label, so from then on it is an
// ordinary given Vout and no longer compared with a result.
void MainViewController::selectWhatToSolveFor()
{
    solvingFor = solveData->getSolveForAttribute();
    // Another quantity to compute starts from the Vout that was wanted, not the one a part gave.
    if (wantedVout() && solvingFor != SolveForVout)
        vOutLabel->setText(*std::exchange(wantedVout_, std::nullopt));
    solve();
}

void MainViewController::clearHighsAndLows()
{
    // The bounds are emptied while the current and the power are hidden; the show functions below
    // both set the text and unhide it.
    vOutHi->setText("");
    vOutLo->setText("");
    vInHi->setText("");
    vInLo->setText("");
    currentLabel->setHidden(true);
    powerLabel->setHidden(true);
}

// The r2 that solve() passes is already R2 in parallel with the load, so this is the current drawn
// from the source, and the power below is worked out on the same terms.
void MainViewController::showCurrentGivenVin(float vin, float r1, float r2)
{
    currentLabel->setText(currentText(vin, r1, r2));
    currentLabel->setHidden(false);
}

void MainViewController::showPowerGivenVin(float vin, float r1, float r2)
{
    powerLabel->setText(powerText(vin, r1, r2));
    powerLabel->setHidden(false);
}

void MainViewController::clearParts()
{
    partsStrip_.clear();
    wantedLabel->setHidden(true);
    circuitStrip_.clear();
    // The instructions come back whenever the strips are empty; showPartsGiven() hides them again
    // if a sentence is shown.
    voltageInstructions->setHidden(false);
}

// Called at the end of a solve, after clearParts() and after the current and power were shown,
// since it may hide those again. The parts strip goes first because its sentence decides what the
// circuit strip may show.
void MainViewController::showPartsGiven(float vin, float vout, float r1, float r2)
{
    const auto computed = static_cast<SolveFor>(solvingFor);
    const CircuitSettings& circuit = circuitData->settings;
    // A regulator's figures (its sentence, its powers) are the circuit strip's; the standard values
    // aim at its output.
    if (circuit.mode == DividerMode::Divider)
        partsStrip_.show(computed, vin, vout, r1, r2, toleranceIndex);
    else
        partsStrip_.showNearest(computed, {vin, circuit.regulator()}, vout, r1, r2, toleranceIndex);
    const bool sentence = partsStrip_.showsSentence();
    // Reads the member and not wantedVout(): the label has just been rewritten, so that function
    // would take the new text for a Vout given anew and forget the wanted one.
    if (wantedVout_ && solvingFor == SolveForVout) { // the solve has just written Vout
        // Kept so that wantedVout() can later tell this computed text from one the user entered.
        wantedShownWith_ = vOutLabel->text();
        const float wanted = myFloatValue(*wantedVout_);
        wantedLabel->setText("wanted " + voltsText(wanted) + ": " + parts::errorText(parts::errorPercent(vout, wanted)));
        wantedLabel->setHidden(false);
    }
    // No divider: a current or a power worked out from a negative or infinite resistor means nothing.
    if (sentence) {
        currentLabel->setHidden(true);
        powerLabel->setHidden(true);
    }
    const ComputedDivider divider{computed, vin, vout, r1, r2, toleranceFraction(toleranceIndex[0]),
                                  toleranceFraction(toleranceIndex[1])};
    // The strip's show() must stay the left operand: it has to run on every call, and the other
    // way round it would be skipped whenever there is no divider sentence.
    if (circuitStrip_.show(circuit, divider) && sentence)
        circuitStrip_.circuitSentence->setHidden(true); // one sentence at a time: the divider's first
    // The rated powers stand in the place of the plain ones.
    if (!circuitStrip_.r1RatingLabel->isHidden()) {
        partsStrip_.r1PowerLabel->setHidden(true);
        partsStrip_.r2PowerLabel->setHidden(true);
    }
    // Evaluated last, as both sentences have to be settled by then; the instructions show only if
    // neither does.
    voltageInstructions->setHidden(sentence || !circuitStrip_.circuitSentence->isHidden());
}

// The three inputs of the strip and the best-pairs panel, which take part in undo.
void MainViewController::takePart(int resistor, const parts::Part& value)
{
    (resistor == 0 ? r1_value : r2_value)->setText(value.text);
    // Text and rows change together: the solve takes the resistance from the label but the
    // tolerance from its row, and the picker is given all four rows.
    integerIndex[resistor] = value.integerRow;
    fractionIndex[resistor] = value.fractionRow;
    magnitudeIndex[resistor] = value.magnitudeRow;
    toleranceIndex[resistor] = value.toleranceRow;
}

// A control with tag 0 takes the candidate below the computed value, any other tag the one above.
// Nothing happens without such a candidate or unless a resistor is the computed quantity.
void MainViewController::nearestPressed(ui::Control* sender)
{
    const auto& candidate = sender->tag() == 0 ? partsStrip_.nearest().below : partsStrip_.nearest().above;
    if (!candidate || (solvingFor != SolveForR1 && solvingFor != SolveForR2))
        return;
    const parts::Part value = candidate->value; // the solve below replaces the candidates
    beginInput();
    // Must come before the solve, which replaces the Vout label with what the standard part gives.
    keepWantedVout();
    // Picks the resistor from solvingFor, so the switch to Vout has to wait until the next line.
    takePart(solvingFor == SolveForR1 ? 0 : 1, value);
    solvingFor = SolveForVout;
    pickerDone();
}

// If Vout was computed as 4.9 V from a part while 5 V was wanted, the label still matches
// wantedShownWith_ and 5 V stands. Once the label reads anything else, the wanted text is dropped.
const std::optional<std::string>& MainViewController::wantedVout()
{
    if (wantedVout_ && vOutLabel->text() != wantedShownWith_)
        wantedVout_.reset(); // Vout was given anew: that is what is wanted now
    return wantedVout_;
}

// Taking a second part in a row keeps the first wanted Vout, so the errors of successive parts do
// not add up.
void MainViewController::keepWantedVout()
{
    if (!wantedVout()) // a Vout computed from an earlier part was not what was wanted
        wantedVout_ = vOutLabel->text();
}

void MainViewController::pairsPressed(ui::Control* sender)
{
    focusOn(sender);
    pairsData->vin = myFloatValue(vInLabel->text());
    // The pairs aim at the wanted Vout if one is kept, and otherwise at the one in the label.
    const std::string wanted = wantedVout().value_or(vOutLabel->text());
    pairsData->vout = myFloatValue(wanted);
    const CircuitSettings& circuit = circuitData->settings;
    pairsData->regulator = circuit.mode == DividerMode::Divider ? std::nullopt : std::optional(circuit.regulator());
    pairsData->leastR1Current = circuit.leastR1Current();
    pairsData->unmet = missingForPairs(circuit.mode, holdsFigure(vInLabel->text()), holdsFigure(wanted));
    // An earlier choice must not linger, as bestPairsDone() takes a filled slot to mean that a
    // pair was picked this time.
    pairsData->chosen.reset();
    beginInput();
    showBestPairs();
}

void MainViewController::bestPairsDone()
{
    if (!pairsData->chosen) {
        beforeInput_.reset(); // left with nothing chosen: no input to take back
        return;
    }
    // Empties the slot while taking the pair, so that the choice is used once.
    const parts::Pair pair = *std::exchange(pairsData->chosen, std::nullopt);
    keepWantedVout();
    takePart(0, pair.r1);
    takePart(1, pair.r2);
    // Both resistors are now given, so Vout becomes the result. pickerDone() then records the
    // input and solves, as for a picked resistor.
    solvingFor = SolveForVout;
    pickerDone();
}

// Each showing makes a new panel and slides it up over the main view.
void MainViewController::showKeypad()
{
    auto keypad = std::make_shared<KeypadController>();
    keypad->setKeypadData(keypadData);
    keypad->setDelegate(this);
    presentPanel(*view(), std::move(keypad), keypadController);
}

void MainViewController::showResistorPicker()
{
    auto picker = std::make_shared<ResistorPickerController>();
    picker->setResistorData(resistorData);
    picker->setDelegate(this);
    presentPanel(*view(), std::move(picker), resistorPickerController);
}

void MainViewController::showSolveKeypad()
{
    // Called from solve() before the choice is made, so solvingFor still names the quantity whose
    // figure was edited.
    solveData->setComputedNow(solvingFor);
    auto selector = std::make_shared<SolveController>();
    selector->setSolveData(solveData);
    selector->setDelegate(this);
    presentPanel(*view(), std::move(selector), solveController);
}

void MainViewController::showBestPairs()
{
    auto pairs = std::make_shared<BestPairsController>();
    pairs->setPairsData(pairsData);
    pairs->setDelegate(this);
    presentPanel(*view(), std::move(pairs), bestPairsController);
}

void MainViewController::circuitPressed(Control* sender)
{
    focusOn(sender);
    beginInput();
    showCircuit();
}

// The settings take part in sameFigures(), so a changed circuit is a step of its own even before
// the solve. The quantity to compute stays as it was.
void MainViewController::circuitDone()
{
    recordInput();
    solve();
    scene_.drawNow();
}

void MainViewController::showCircuit()
{
    auto circuit = std::make_shared<CircuitController>();
    circuit->setCircuitData(circuitData);
    circuit->setDelegate(this);
    presentPanel(*view(), std::move(circuit), circuitController);
}

// Help changes no figure, so no input is begun and nothing can be taken back.
void MainViewController::helpPressed(Control* sender)
{
    focusOn(sender);
    showHelp();
}

void MainViewController::showHelp() { presentPanel(*view(), std::make_shared<HelpController>(), helpController); }

std::string MainViewController::copiedText() const
{
    // The labels are connected only with the view, so there is nothing to read before it is
    // loaded.
    if (!isViewLoaded())
        return "";
    // A hidden label gives an empty string, so text left over from an earlier solve is not copied.
    auto shown = [](const ui::Label* label) { return label->isHidden() ? std::string() : label->text(); };
    std::vector<std::string> more = {shown(wantedLabel)};
    std::ranges::move(partsStrip_.shownLines(), std::back_inserter(more));
    if (CircuitStrip::showsFigures(circuitData->settings)) {
        more.push_back("Circuit: " + settingsSummary(circuitData->settings));
        for (const ui::Label* label : {circuitStrip_.circuitSentence, circuitStrip_.impedanceLabel,
                                       circuitStrip_.loadChangeLabel, circuitStrip_.regulatorLabel, circuitStrip_.spreadLabel,
                                       circuitStrip_.r1RatingLabel, circuitStrip_.r2RatingLabel})
            more.push_back(shown(label));
    }
    return resultText({shown(vInLabel), shown(vInHi), shown(vInLo), shown(r1_value), shown(r2_value), shown(vOutLabel),
                       shown(vOutHi), shown(vOutLo), shown(currentLabel), shown(powerLabel), std::move(more)});
}

// Gives a value's text whether the label or the field around it is passed, and an empty string for
// any other view or for a value that holds no figure.
std::string MainViewController::copiedTextOf(const ui::View& field) const
{
    if (!isViewLoaded())
        return "";
    // Each value label lies in its field, the control a pointer finds.
    for (const ui::Label* value : {vInLabel, vOutLabel, r1_value, r2_value})
        if (&field == value || &field == value->superview())
            return holdsFigure(value->text()) ? value->text() : "";
    return "";
}

std::string MainViewController::copiedNumberOf(const ui::View& field) const { return bareNumber(copiedTextOf(field)); }

bool MainViewController::panelIsUp()
{
    for (const auto* panel : {&keypadController, &resistorPickerController, &solveController, &bestPairsController, &helpController})
        if (*panel && (*panel)->isViewLoaded() && (*panel)->view()->superview() == view())
            return true;
    return false;
}

// Takes the same path as a choice on the selector, without showing it: the quantity goes into the
// shared data, is solved for, and the whole is recorded as one input.
void MainViewController::compute(int32_t quantity)
{
    beginInput();
    solveData->setSolveForAttribute(quantity);
    selectWhatToSolveFor();
    recordInput();
}

std::vector<ui::Command> MainViewController::commandsAt(const ui::View* view)
{
    if (!isViewLoaded() || panelIsUp())
        return {};
    const std::pair<int32_t, ui::Label*> fields[] = {
        {SolveForVin, vInLabel}, {SolveForVout, vOutLabel}, {SolveForR1, r1_value}, {SolveForR2, r2_value}};
    for (const auto& [quantity, label] : fields) {
        if (view != label->superview())
            continue;
        // The field's own content does not count. For R1, it is Vin, Vout and R2 that must hold
        // figures, as the solve reads all three.
        bool othersGiven = std::all_of(std::begin(fields), std::end(fields), [&, quantity = quantity](const auto& other) {
            return other.first == quantity || holdsFigure(other.second->text());
        });
        if (!othersGiven || solvingFor == quantity)
            return {};
        // The command may run after this function has returned, so it holds the quantity by value.
        return {{"Compute this", [this, quantity = quantity] { compute(quantity); }}};
    }
    // Only a null view, meaning no control at that place, goes on to the general commands below.
    if (view)
        return {}; // a control other than a field
    return {{"Undo", [this] { undo(); }},
            {"Redo", [this] { redo(); }},
            {"Start over", [this] { startOver(); }},
            {"Help", [this] { showHelp(); }}};
}
