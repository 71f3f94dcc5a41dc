/// \file The divider solver on the main screen: reads the labels, runs the arithmetic, writes the results.
#include "calc/MainViewController.h"

#include "calc/circuit/CircuitArithmetic.h"
#include "calc/DividerArithmetic.h"
#include "calc/ValueText.h"
#include "panels/ResistorTables.h"
#include "foundation/Text.h"
#include "scene/ResistorModel.h"

using foundation::format;

namespace {

const ui::Color white = ui::Color::colorWithRed(1, 1, 1, 1);
const ui::Color yellow = ui::Color::colorWithRed(1, 1, 0, 1);

// A value label that still holds "?" counts as not given.
bool isMarked(const ui::Label& label) { return foundation::contains(label.text(), "?"); }

} // namespace

// Runs after every completed input. It takes its inputs from the label texts, the tolerance rows
// and the circuit settings, and writes the result back into the labels, so a caller must have put
// its change there first.
void MainViewController::solve()
{
    // Both go back to white first, since only the branch that computes a resistor paints it yellow
    // and an earlier solve may have painted the other one.
    r1_value->setTextColor(white);
    r2_value->setTextColor(white);
    // The computed figure itself was edited, so the selector has to say what to compute instead.
    // The flag is lowered before the selector opens; left up, the solve that follows the choice
    // would only open it again.
    if (showSolveController != 0) {
        showSolveController = 0;
        showSolveKeypad();
        return;
    }
    // The branches write only what belongs to their own quantity, so leftovers of the previous
    // solve, such as Vin's bounds after a switch to Vout, must go first.
    clearHighsAndLows();
    clearParts();
    // Slot 0 of the row arrays is R1 and slot 1 is R2.
    r1Model()->setTolerance(panels::toleranceRowAt(toleranceIndex[0]).percent);
    const float t1 = toleranceFraction(toleranceIndex[0]);
    r2Model()->setTolerance(panels::toleranceRowAt(toleranceIndex[1]).percent);
    const float t2 = toleranceFraction(toleranceIndex[1]);
    // A regulator holds its output whatever loads it, so its load plays no part; nor does Vin.
    const CircuitSettings& circuit = circuitData->settings;
    const bool regulating = circuit.mode != DividerMode::Divider;
    const Regulator regulator = circuit.regulator();
    const float rl = regulating ? noLoad : circuit.load();
    // What drives the divider, and what is below its tap.
    auto showDrawn = [&](float vin, float vout, float r1, float r2) {
        // With a regulator the divider hangs on the output, so Vout drives it. Otherwise Vin does,
        // with the load in parallel with R2.
        const float source = regulating ? vout : vin;
        showCurrentGivenVin(source, r1, parallel(r2, rl));
        showPowerGivenVin(source, r1, parallel(r2, rl));
    };

    // The marks are read only while nothing is chosen. Once chosen, the quantity stays for later
    // solves, whatever the labels hold. With two marks it stays unset, no branch below runs, and
    // the next solve looks again.
    if (solvingFor == SolveForUnset) {
        const bool r1Marked = isMarked(*r1_value);
        // A resistor still marked has no number to read, so its model keeps the value it had.
        if (!r1Marked)
            r1Model()->setValue(getResistorValue(r1_value->text()));
        const bool r2Marked = isMarked(*r2_value);
        if (!r2Marked)
            r2Model()->setValue(getResistorValue(r2_value->text()));
        const bool vinMarked = isMarked(*vInLabel);
        const bool voutMarked = isMarked(*vOutLabel);
        // A regulator does not need Vin, so its mark is dropped here: R1 and R2 given with Vin at
        // "?" still choose Vout.
        solvingFor = quantityMarked(r1Marked, r2Marked, vinMarked && !regulating, voutMarked);
    }

    if (solvingFor == SolveForVout) {
        r1Model()->setValue(getResistorValue(r1_value->text()));
        r2Model()->setValue(getResistorValue(r2_value->text()));
        const float r1 = getResistorValue(r1_value->text());
        const float r2 = getResistorValue(r2_value->text());
        const float vin = myFloatValue(vInLabel->text());
        Set_Spin_Resistors(vin == 2354.0f ? 1 : 0);
        const BoundedVoltage vout =
            regulating ? regulatorOutput(regulator, r1, r2, t1, t2) : loadedVoutGiven(vin, r1, r2, rl, t1, t2);
        vOutLabel->setText("Vout: " + voltsText(vout.value));
        vOutHi->setText("Hi: " + voltsText(vout.hi));
        vOutLo->setText("Lo: " + voltsText(vout.lo));
        showDrawn(vin, vout.value, r1, r2);
        showPartsGiven(vin, vout.value, r1, r2);
    } else if (solvingFor == SolveForVin) {
        r1Model()->setValue(getResistorValue(r1_value->text()));
        r2Model()->setValue(getResistorValue(r2_value->text()));
        const float r1 = getResistorValue(r1_value->text());
        const float r2 = getResistorValue(r2_value->text());
        const float vout = myFloatValue(vOutLabel->text());
        if (regulating) { // nothing to compute: the circuit strip says so
            showPartsGiven(myFloatValue(vInLabel->text()), vout, r1, r2);
            return;
        }
        const BoundedVoltage vin = loadedVinGiven(vout, r1, r2, rl, t1, t2);
        vInLabel->setText("Vin: " + voltsText(vin.value));
        vInHi->setText("Hi: " + voltsText(vin.hi));
        vInLo->setText("Lo: " + voltsText(vin.lo));
        showDrawn(vin.value, vout, r1, r2);
        showPartsGiven(vin.value, vout, r1, r2);
    } else if (solvingFor == SolveForR1) {
        const float r2 = getResistorValue(r2_value->text());
        const float vin = myFloatValue(vInLabel->text());
        const float vout = myFloatValue(vOutLabel->text());
        // The label of the computed resistor is written but not read in this branch, so an old
        // figure or a "?" in it does no harm.
        const float r1 = regulating ? regulatorR1Given(regulator, vout, r2) : loadedR1Given(vin, vout, r2, rl);
        r1Model()->setValue(r1);
        r2Model()->setValue(getResistorValue(r2_value->text()));
        r1_value->setText(resistanceText(r1));
        r1_value->setTextColor(yellow);
        showDrawn(vin, vout, r1, r2);
        showPartsGiven(vin, vout, r1, r2);
    } else if (solvingFor == SolveForR2) {
        const float r1 = getResistorValue(r1_value->text());
        const float vin = myFloatValue(vInLabel->text());
        const float vout = myFloatValue(vOutLabel->text());
        r1Model()->setValue(getResistorValue(r1_value->text()));
        const float r2 = regulating ? regulatorR2Given(regulator, vout, r1) : loadedR2Given(vin, vout, r1, rl);
        r2Model()->setValue(r2);
        r2_value->setText(resistanceText(r2));
        r2_value->setTextColor(yellow);
        showDrawn(vin, vout, r1, r2);
        showPartsGiven(vin, vout, r1, r2);
    }
    // Both calls look at the computed label's text, so they come after the branch that wrote it.
    markComputed();
    focusResult();
}
