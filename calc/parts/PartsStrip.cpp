/// \file The parts strip: from the figures computed to parts one can buy, on the main screen.
#include "calc/parts/PartsStrip.h"

#include "calc/circuit/CircuitText.h"
#include "calc/ValueText.h"
#include "calc/parts/DividerLimits.h"
#include "foundation/Text.h"

namespace {

const ui::Color readout = ui::Color::colorWithRed(0.62f, 0.66f, 0.72f, 1);
const ui::Color warning = ui::Color::colorWithRed(1, 0.7f, 0.35f, 1);

// "R1 ≤ 12.346mW", or in warning colour with the rating it needs above 1/8 W.
void showWorstPower(ui::Label& label, const char* name, float watts, parts::PowerRating rating)
{
    std::string text = std::string(name) + " \u2264 " + wattsText(watts);
    // A worst case of exactly 0.125 W still rates as 1/8 W and stays in the readout colour; 0.2 W
    // turns the label to the warning colour and adds ", needs 1/4 W".
    const bool warn = rating != parts::PowerRating::EighthWatt;
    if (warn)
        text += ", needs " + std::string(parts::ratingText(rating));
    label.setText(text);
    // Set on both paths because the label is reused: a warning colour from an earlier calculation
    // would otherwise stay on a harmless figure.
    label.setTextColor(warn ? warning : readout);
    label.setHidden(false);
}

void showCandidate(ui::Control& control, ui::Label& value, ui::Label& figures, const parts::Candidate& candidate)
{
    value.setText(candidate.value.text);
    figures.setText(readoutVolts(candidate.vout) + "  " + parts::errorText(candidate.errorPercent));
    control.setHidden(false);
}

} // namespace

// Hands out the addresses of the outlet pointers, so that they can be filled in by name. clear(),
// show() and shownLines() dereference them without a null check, so they must be set before any of
// those runs.
PartsStrip::Outlets<ui::Label> PartsStrip::labelOutlets()
{
    return {{"dividerSentence", &dividerSentence},
            {"nearestCaption", &nearestCaption},
            {"nearestBelowValue", &nearestBelowValue},
            {"nearestBelowFigures", &nearestBelowFigures},
            {"nearestAboveValue", &nearestAboveValue},
            {"nearestAboveFigures", &nearestAboveFigures},
            {"nearestNote", &nearestNote},
            {"r1PowerLabel", &r1PowerLabel},
            {"r2PowerLabel", &r2PowerLabel}};
}

PartsStrip::Outlets<ui::Control> PartsStrip::controlOutlets() { return {{"nearestBelow", &nearestBelow}, {"nearestAbove", &nearestAbove}}; }

const parts::Series& PartsStrip::series(int32_t toleranceRow)
{
    // A row the wheel lacks stands for 5 %, as toleranceRowAt() has it.
    const auto rows = panels::toleranceRows().size();
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. Both -1 and
    // a row past the last land in slot 1.
    auto& series = series_[toleranceRow >= 0 && size_t(toleranceRow) < rows ? size_t(toleranceRow) : 1];
    // The tables are read on the first request for a slot; later calls return the same series.
    if (!series)
        series = parts::Series::load(toleranceRow);
    return *series;
}

// show() and showNearest() mostly unhide views, so this has to run before new figures are shown,
// or an old sentence, note or candidate would stay beside them.
void PartsStrip::clear()
{
    nearest_ = {};
    // The element type is spelled out because labels and controls are mixed here, and a plain
    // braced list could not deduce a common one.
    for (ui::View* view : std::initializer_list<ui::View*>{dividerSentence, r1PowerLabel, r2PowerLabel, nearestCaption,
                                                           nearestBelow, nearestAbove, nearestNote})
        view->setHidden(true);
}

void PartsStrip::show(SolveFor computed, float vin, float vout, float r1, float r2, const std::array<int32_t, 2>& toleranceRows)
{
    // The figures stay as computed; the sentence says why they make no sense, and no power
    // worked out from them stands beside it.
    const auto sentence = parts::impossibleInputSentence(computed, vin, vout, r1, r2);
    if (sentence) {
        dividerSentence->setText(*sentence);
        dividerSentence->setHidden(false);
    }

    const float t1 = toleranceFraction(toleranceRows[0]);
    const float t2 = toleranceFraction(toleranceRows[1]);
    // The sentence has to be checked as well: Vin -5 V and Vout -2 V with 3K over 2K have finite
    // powers, yet no positive Vout.
    if (auto worst = parts::worstCasePower(vin, r1, t1, r2, t2); worst && !sentence) {
        showWorstPower(*r1PowerLabel, "R1", worst->r1Watts, worst->r1Rating);
        showWorstPower(*r2PowerLabel, "R2", worst->r2Watts, worst->r2Rating);
    }

    showNearest(computed, {vin, std::nullopt}, vout, r1, r2, toleranceRows);
}

void PartsStrip::showNearest(SolveFor computed, const parts::Setting& setting, float vout, float r1, float r2,
                             const std::array<int32_t, 2>& toleranceRows)
{
    // Only a computed resistor has standard neighbours; for other quantities nearest_ and the
    // views stay as they were.
    if (computed != SolveForR1 && computed != SolveForR2)
        return;
    const int resistor = computed == SolveForR1 ? 0 : 1;
    // The series follows the tolerance of the computed resistor, not that of its partner.
    const parts::Series& values = series(toleranceRows[resistor]);
    nearest_ = parts::nearestValues(values, computed, setting, vout, r1, r2);
    nearestCaption->setText(foundation::format("Standard %s, %s:", resistor == 0 ? "R1" : "R2", values.toleranceText()));
    nearestCaption->setHidden(false);
    // nearestValues() fills both sides or neither, and in the latter case leaves a note.
    if (nearest_.below && nearest_.above) {
        showCandidate(*nearestBelow, *nearestBelowValue, *nearestBelowFigures, *nearest_.below);
        if (nearest_.above->value.ohms != nearest_.below->value.ohms) // a standard value is shown once
            showCandidate(*nearestAbove, *nearestAboveValue, *nearestAboveFigures, *nearest_.above);
    } else {
        nearestNote->setText(nearest_.note);
        nearestNote->setHidden(false);
    }
}

// Reads back the labels' text, powers first and then the candidates, skipping what is hidden. The
// divider sentence and the nearest note are not included.
std::vector<std::string> PartsStrip::shownLines() const
{
    std::vector<std::string> lines;
    for (const ui::Label* power : {r1PowerLabel, r2PowerLabel})
        if (!power->isHidden())
            lines.push_back(power->text());
    // Visibility is set on the control alone, so each control is paired with the two labels whose
    // text it governs.
    const std::pair<const ui::Control*, std::array<const ui::Label*, 2>> candidates[] = {
        {nearestBelow, {nearestBelowValue, nearestBelowFigures}}, {nearestAbove, {nearestAboveValue, nearestAboveFigures}}};
    for (const auto& [control, texts] : candidates)
        if (!control->isHidden())
            lines.push_back(nearestCaption->text() + " " + texts[0]->text() + " " + texts[1]->text());
    return lines;
}
