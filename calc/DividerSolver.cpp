/// \file The divider solver: which quantity to compute, and the four cases.
///
/// Every step is single precision in the order written; each tolerance edge R ± R·t is one
/// fused multiply-add, so the bounds come out the same on every machine.
#include "calc/MainViewController.h"

#include "calc/ValueText.h"
#include "foundation/Text.h"
#include "scene/ResistorModel.h"

#include <cmath>

using foundation::format;

namespace {

const ui::Color white = ui::Color::colorWithRed(1, 1, 1, 1);
const ui::Color yellow = ui::Color::colorWithRed(1, 1, 0, 1);

// A value label that still holds "?" counts as not given.
bool isMarked(const ui::Label& label) { return foundation::contains(label.text(), "?"); }

float upperEdge(float r, float t) { return std::fma(r, t, r); }
float lowerEdge(float r, float t) { return std::fma(-r, t, r); }

float toleranceFraction(int32_t toleranceRow) { return toleranceRow == 0 ? 0.01f : 0.05f; }

} // namespace

void MainViewController::solve()
{
    r1_value->setTextColor(white);
    r2_value->setTextColor(white);
    if (showSolveController != 0) {
        showSolveController = 0;
        showSolveKeypad();
        return;
    }
    clearHighsAndLows();
    r1Model->setToleranceBand(toleranceIndex[0] != 0);
    const float t1 = toleranceFraction(toleranceIndex[0]);
    r2Model->setToleranceBand(toleranceIndex[1] != 0);
    const float t2 = toleranceFraction(toleranceIndex[1]);

    if (solvingFor == SolveForUnset) {
        const bool r1Marked = isMarked(*r1_value);
        if (!r1Marked)
            r1Model->setValue(getResistorValue(r1_value->text()));
        const bool r2Marked = isMarked(*r2_value);
        if (!r2Marked)
            r2Model->setValue(getResistorValue(r2_value->text()));
        const bool vinMarked = isMarked(*vInLabel);
        const bool voutMarked = isMarked(*vOutLabel);
        if (!r1Marked && !r2Marked && !vinMarked)
            solvingFor = SolveForVout;
        else if (!r1Marked && !r2Marked && vinMarked && !voutMarked)
            solvingFor = SolveForVin;
        else if (!r1Marked && r2Marked && !vinMarked && !voutMarked)
            solvingFor = SolveForR2;
        else if (r1Marked && !r2Marked && !vinMarked && !voutMarked)
            solvingFor = SolveForR1;
    }

    if (solvingFor == SolveForVout) {
        r1Model->setValue(getResistorValue(r1_value->text()));
        r2Model->setValue(getResistorValue(r2_value->text()));
        const float r1 = getResistorValue(r1_value->text());
        const float r2 = getResistorValue(r2_value->text());
        const float vin = myFloatValue(vInLabel->text());
        Set_Spin_Resistors(vin == 2354.0f ? 1 : 0);
        const float vout = r2 / (r1 + r2) * vin;
        vOutLabel->setText(format("Vout: %.3fV", static_cast<double>(vout)));
        const float hi = upperEdge(r2, t2) / (lowerEdge(r1, t1) + upperEdge(r2, t2)) * vin;
        vOutHi->setText(format("Hi: %.3fV", static_cast<double>(hi)));
        const float lo = lowerEdge(r2, t2) / (upperEdge(r1, t1) + lowerEdge(r2, t2)) * vin;
        vOutLo->setText(format("Lo: %.3fV", static_cast<double>(lo)));
        showCurrentGivenVin(vin, r1, r2);
        showPowerGivenVin(vin, r1, r2);
    } else if (solvingFor == SolveForVin) {
        r1Model->setValue(getResistorValue(r1_value->text()));
        r2Model->setValue(getResistorValue(r2_value->text()));
        const float r1 = getResistorValue(r1_value->text());
        const float r2 = getResistorValue(r2_value->text());
        const float vout = myFloatValue(vOutLabel->text());
        const float vin = vout / (r2 / (r1 + r2));
        vInLabel->setText(format("Vin: %.3fV", static_cast<double>(vin)));
        const float hi = vout / (lowerEdge(r2, t2) / (upperEdge(r1, t1) + lowerEdge(r2, t2)));
        vInHi->setText(format("Hi: %.3fV", static_cast<double>(hi)));
        const float lo = vout / (upperEdge(r2, t2) / (lowerEdge(r1, t1) + upperEdge(r2, t2)));
        vInLo->setText(format("Lo: %.3fV", static_cast<double>(lo)));
        showCurrentGivenVin(vin, r1, r2);
        showPowerGivenVin(vin, r1, r2);
    } else if (solvingFor == SolveForR1) {
        const float r2 = getResistorValue(r2_value->text());
        const float vin = myFloatValue(vInLabel->text());
        const float vout = myFloatValue(vOutLabel->text());
        const float r1 = std::fma(r2, vin / vout, -r2);
        r1Model->setValue(r1);
        r2Model->setValue(getResistorValue(r2_value->text()));
        r1_value->setText(resistanceText(r1));
        r1_value->setTextColor(yellow);
        showCurrentGivenVin(vin, r1, r2);
        showPowerGivenVin(vin, r1, r2);
    } else if (solvingFor == SolveForR2) {
        const float r1 = getResistorValue(r1_value->text());
        const float vin = myFloatValue(vInLabel->text());
        const float vout = myFloatValue(vOutLabel->text());
        r1Model->setValue(getResistorValue(r1_value->text()));
        const float r2 = r1 / (vin / vout - 1.0f);
        r2Model->setValue(r2);
        r2_value->setText(resistanceText(r2));
        r2_value->setTextColor(yellow);
        showCurrentGivenVin(vin, r1, r2);
        showPowerGivenVin(vin, r1, r2);
    }
}
