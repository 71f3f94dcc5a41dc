/// \file The main screen from computed values to parts one can buy: the standard values beside a
/// computed resistor, the best pairs, the worst-case power, and the sentence for inputs no
/// divider can meet.
#include "calc/MainViewController.h"

#include "calc/parts/DividerLimits.h"
#include "calc/ValueText.h"
#include "foundation/Text.h"

#include <utility>

namespace {

const ui::Color readout = ui::Color::colorWithRed(0.62f, 0.66f, 0.72f, 1);
const ui::Color warning = ui::Color::colorWithRed(1, 0.7f, 0.35f, 1);

// "R1 ≤ 12.346mW", or in warning colour with the rating it needs above 1/8 W.
void showWorstPower(ui::Label& label, const char* name, float watts, parts::PowerRating rating)
{
    std::string text = std::string(name) + " \u2264 " + wattsText(watts);
    const bool warn = rating != parts::PowerRating::EighthWatt;
    if (warn)
        text += ", needs " + std::string(parts::ratingText(rating));
    label.setText(text);
    label.setTextColor(warn ? warning : readout);
    label.setHidden(false);
}

void showCandidate(ui::Control& control, ui::Label& value, ui::Label& figures, const parts::Candidate& candidate)
{
    value.setText(candidate.value.text);
    figures.setText(voltsText(candidate.vout) + "  " + parts::errorText(candidate.errorPercent));
    control.setHidden(false);
}

} // namespace

const parts::Series& MainViewController::partsSeries(int32_t toleranceRow)
{
    auto& series = series_[toleranceRow == 0 ? 0 : 1];
    if (!series)
        series = parts::Series::load(toleranceRow);
    return *series;
}

void MainViewController::clearParts()
{
    dividerSentence->setHidden(true);
    voltageInstructions->setHidden(false);
    r1PowerLabel->setHidden(true);
    r2PowerLabel->setHidden(true);
    nearest_ = {};
    for (ui::View* view : {static_cast<ui::View*>(nearestCaption), static_cast<ui::View*>(nearestBelow),
                           static_cast<ui::View*>(nearestAbove), static_cast<ui::View*>(nearestNote)})
        view->setHidden(true);
}

void MainViewController::showPartsGiven(float vin, float vout, float r1, float r2)
{
    const auto computed = static_cast<SolveFor>(solvingFor);
    // The figures stay as computed; the sentence says why they make no sense.
    if (auto sentence = parts::impossibleInputSentence(computed, vin, vout, r1, r2)) {
        dividerSentence->setText(*sentence);
        dividerSentence->setHidden(false);
        voltageInstructions->setHidden(true);
    }

    const float t1 = toleranceFraction(toleranceIndex[0]);
    const float t2 = toleranceFraction(toleranceIndex[1]);
    if (auto worst = parts::worstCasePower(vin, r1, t1, r2, t2)) {
        showWorstPower(*r1PowerLabel, "R1", worst->r1Watts, worst->r1Rating);
        showWorstPower(*r2PowerLabel, "R2", worst->r2Watts, worst->r2Rating);
    }

    if (computed != SolveForR1 && computed != SolveForR2)
        return;
    const int resistor = computed == SolveForR1 ? 0 : 1;
    const parts::Series& series = partsSeries(toleranceIndex[resistor]);
    nearest_ = parts::nearestValues(series, computed, vin, vout, r1, r2);
    nearestCaption->setText(foundation::format("Standard %s, %s:", resistor == 0 ? "R1" : "R2", series.toleranceText()));
    nearestCaption->setHidden(false);
    if (nearest_.below && nearest_.above) {
        showCandidate(*nearestBelow, *nearestBelowValue, *nearestBelowFigures, *nearest_.below);
        if (nearest_.above->value.ohms != nearest_.below->value.ohms) // a standard value is shown once
            showCandidate(*nearestAbove, *nearestAboveValue, *nearestAboveFigures, *nearest_.above);
    } else {
        nearestNote->setText(nearest_.note);
        nearestNote->setHidden(false);
    }
}

void MainViewController::takePart(int resistor, const parts::Part& value)
{
    (resistor == 0 ? r1_value : r2_value)->setText(value.text);
    integerIndex[resistor] = value.integerRow;
    fractionIndex[resistor] = value.fractionRow;
    magnitudeIndex[resistor] = value.magnitudeRow;
    toleranceIndex[resistor] = value.toleranceRow;
}

void MainViewController::nearestPressed(ui::Control* sender)
{
    const auto& candidate = sender->tag() == 0 ? nearest_.below : nearest_.above;
    if (!candidate || (solvingFor != SolveForR1 && solvingFor != SolveForR2))
        return;
    const parts::Part value = candidate->value; // the solve below replaces the candidates
    beginInput();
    takePart(solvingFor == SolveForR1 ? 0 : 1, value);
    solvingFor = SolveForVout;
    pickerDone();
}

void MainViewController::pairsPressed(ui::Control*)
{
    pairsData->vin = myFloatValue(vInLabel->text());
    pairsData->vout = myFloatValue(vOutLabel->text());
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
    const parts::Pair pair = *std::exchange(pairsData->chosen, std::nullopt);
    takePart(0, pair.r1);
    takePart(1, pair.r2);
    solvingFor = SolveForVout;
    pickerDone();
}
