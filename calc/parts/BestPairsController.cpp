/// \file The best-pairs panel's controller.
#include "calc/parts/BestPairsController.h"

#include "calc/circuit/CircuitText.h"
#include "calc/ValueText.h"
#include "calc/parts/RangeText.h"
#include "foundation/Text.h"

#include <iterator>
#include <string>

using foundation::format;

namespace {

// The series wheel's rows: E24 at 5 % and E96 + E24 at 1 % first, as before there were more,
// then every other tolerance of the picker in its order.
int32_t toleranceRowOfSeriesRow(long row)
{
    // Swapping the first two rows and keeping the rest maps the wheel one to one onto the
    // tolerance table, so each tolerance appears once and the two have the same number of rows.
    return row == 0 ? 1 : row == 1 ? 0 : static_cast<int32_t>(row);
}

long seriesRowCount() { return static_cast<long>(panels::toleranceRows().size()); }

std::string seriesTitle(long row)
{
    const panels::ToleranceRow& tolerance = panels::toleranceRowAt(toleranceRowOfSeriesRow(row));
    return std::string(tolerance.series) + " " + tolerance.title;
}

// Marks both a pair whose error is outside the tolerance and a typed range that cannot be read.
const ui::Color outsideToleranceColour = ui::Color::colorWithRed(1, 0.7f, 0.35f, 1);

// Row r of a range wheel stands for 10^r ohms, titled as the value texts write magnitudes.
constexpr const char* decadeTitles[] = {"1\u03A9", "10\u03A9", "100\u03A9", "1K", "10K", "100K", "1M", "10M", "100M"};
// Titles are looked up by wheel row without a bounds check, so a wheel with more decades than
// titles would read past the array.
static_assert(std::size(decadeTitles) == BestPairsController::decadeCount);

float decadeOhms(long row)
{
    // Row 0 skips the loop and gives 1 Ω; row 3 multiplies three times and gives 1000 Ω.
    float ohms = 1;
    for (long r = 0; r < row; ++r)
        ohms *= 10; // exact in single precision up to 10^10
    return ohms;
}

} // namespace

// Ties outlets and actions to their names. viewDidLoad uses the outlets without checking them, so
// they must be filled by then.
BestPairsController::BestPairsController() : Panel("BestPairsController")
{
    outlet("picker", picker, "PickerView");
    outlet("request", request, "Label");
    outlet("note", note, "Label");
    outlet("rangeField", rangeField, "TextField");
    for (size_t i = 0; i < rowCount; ++i) {
        // Names count from 1 while the array counts from 0: rows[0] holds pair1, pair1R1 and so
        // on.
        const std::string name = format("pair%zu", i + 1);
        Row& row = rows[i];
        outlet(name, row.control, "Control");
        outlet(name + "R1", row.r1, "Label");
        outlet(name + "R2", row.r2, "Label");
        outlet(name + "Vout", row.vout, "Label");
        outlet(name + "Error", row.error, "Label");
        outlet(name + "Hi", row.hi, "Label");
        outlet(name + "Lo", row.lo, "Label");
        outlet(name + "Current", row.current, "Label");
    }
    // The handlers capture this, so they must not be called once the panel is destroyed.
    action("pairPressed:", [this](ui::Control* sender) { pairPressed(sender); });
    action("CancelPressed:", [this](ui::Control* sender) { CancelPressed(sender); });
    action("rangeChanged:", [this](ui::Control* sender) { rangeChanged(sender); });
}

// The shared record must be set with setPairsData before this runs, as it is used without a null
// check.
void BestPairsController::viewDidLoad()
{
    // Both colours are read before the first search, which may recolour these controls; read
    // later, a warning colour could be kept as the normal one.
    errorColour_ = rows[0].error->textColor();
    rangeColour_ = rangeField->textColor();
    rangeField->setText(pairsData_->rangeText);
    const BestPairsSharedData& data = *pairsData_;
    std::string asked = data.regulator ? "Vref: " + readoutVolts(data.regulator->vref) : "Vin: " + readoutVolts(data.vin);
    asked += "   Vout: " + readoutVolts(data.vout);
    if (data.regulator && data.regulator->mode == DividerMode::AdjustPin && data.leastR1Current > 0)
        asked += "   I(R1) \u2265 " + readableAmperes(data.leastR1Current);
    request->setText(asked);
    for (long component = 0; component < 3; ++component) {
        // The same component order is used when a turned wheel is stored: series, lowest sum,
        // highest sum.
        const long row = component == 0 ? pairsData_->seriesRow : component == 1 ? pairsData_->lowestRow : pairsData_->highestRow;
        picker->reloadComponent(component);
        picker->selectRow(row, component, false);
    }
    // Comes last, since it needs the saved colours.
    search();
}

long BestPairsController::numberOfComponentsInPickerView(ui::PickerView&) { return 3; }

long BestPairsController::pickerViewNumberOfRowsInComponent(ui::PickerView&, long component)
{
    return component == 0 ? seriesRowCount() : decadeCount;
}

std::string BestPairsController::pickerViewTitleForRow(ui::PickerView&, long row, long component)
{
    return component == 0 ? seriesTitle(row) : decadeTitles[row];
}

std::string BestPairsController::pickerViewAccessibilityLabelForComponent(ui::PickerView&, long component)
{
    // The captions above the wheels; the third, "to", said in full.
    static const char* const names[] = {"Series", "R1 + R2 from", "R1 + R2 to"};
    return names[component];
}

void BestPairsController::pickerViewDidSelectRow(ui::PickerView&, long row, long component)
{
    (component == 0 ? pairsData_->seriesRow : component == 1 ? pairsData_->lowestRow : pairsData_->highestRow) = row;
    search();
}

// Runs on opening and on a turn of a wheel only: the list stands still between them.
void BestPairsController::search()
{
    // The search reads its inputs from the record, not from the controls, so a handler must store
    // a change there before calling it.
    const BestPairsSharedData& data = *pairsData_;
    // The series is fetched even when unmet is set, so the record needs a working source every
    // time: calling an empty std::function throws.
    const parts::Series& series = data.series(toleranceRowOfSeriesRow(data.seriesRow));
    // The wheels' decades go in first and serve as the range unless a typed one replaces them
    // below; rows 3 and 6 give 1000 Ω to 1 MΩ.
    parts::PairRequest asked{.vin = data.vin,
                             .vout = data.vout,
                             .lowestSum = decadeOhms(data.lowestRow),
                             .highestSum = decadeOhms(data.highestRow),
                             .count = rowCount,
                             .distinctChoices = true,
                             .regulator = data.regulator,
                             .leastR1Current = data.leastR1Current};
    // A field holding only spaces counts as blank, which leaves the wheels in charge.
    const bool typed = data.rangeText.find_first_not_of(' ') != std::string::npos;
    // A limit on the current or power is the divider's across what drives it: a regulator's output.
    const float across = data.regulator ? data.vout : data.vin;
    const parts::RangeReading range = typed ? parts::readSumRange(data.rangeText, across) : parts::RangeReading{};
    // Blank text is no error, so it keeps the normal colour; only text that was typed and could
    // not be read gets the warning.
    rangeField->setTextColor(!typed || range.range ? rangeColour_ : outsideToleranceColour);
    if (range.range) {
        asked.lowestSum = range.range->lowestSum;
        asked.highestSum = range.range->highestSum;
    }
    // A missing figure takes precedence over a bad range. Either way bestPairs is not called, and
    // the empty list carries a note saying why.
    if (data.unmet)
        best_ = parts::BestPairs{{}, *data.unmet};
    else
        best_ = typed && !range.range ? parts::BestPairs{{}, "Not a range: " + range.problem} : parts::bestPairs(series, asked);
    note->setText(best_.note);
    note->setHidden(best_.note.empty());
    // Goes over all the rows, not just the pairs found, so that rows shown by an earlier, longer
    // result are hidden: with three pairs, rows 3 to 7 go.
    for (size_t i = 0; i < rowCount; ++i) {
        Row& row = rows[i];
        row.control->setHidden(i >= best_.pairs.size());
        if (i >= best_.pairs.size())
            continue;
        const parts::Pair& pair = best_.pairs[i];
        row.r1->setText(pair.r1.text);
        row.r2->setText(pair.r2.text);
        row.vout->setText(readoutVolts(pair.vout));
        row.error->setText(parts::errorText(pair.errorPercent));
        // Set in both cases, because the row may still have the warning colour from the previous
        // search.
        row.error->setTextColor(pair.outsideTolerance ? outsideToleranceColour : errorColour_);
        row.hi->setText("Hi: " + readoutVolts(pair.hi));
        row.lo->setText("Lo: " + readoutVolts(pair.lo));
        row.current->setText(amperesText(pair.current));
        // A reader hears which value is which, and the row's key first.
        row.control->setAccessibilityLabel(std::to_string(i + 1) + ": R1 " + pair.r1.text + ", R2 " + pair.r2.text + ", " +
                                           row.vout->text() + " " + row.error->text() + ", " + row.hi->text() + ", " +
                                           row.lo->text() + ", " + row.current->text());
    }
}

// The cast gives both branches of the conditional one type, since a Label pointer and a Control
// pointer have none in common by themselves.
ui::View* BestPairsController::firstFocus() { return best_.pairs.empty() ? static_cast<ui::View*>(note) : rows[0].control; }

void BestPairsController::rangeChanged(ui::Control*)
{
    // Stored before searching, and kept in the record so the next opening shows it again.
    pairsData_->rangeText = rangeField->text();
    search();
}

void BestPairsController::pairPressed(ui::Control* sender)
{
    // Tags count from 1. A tag of 0 wraps round to a huge index, which the bounds test below
    // rejects, so the panel closes with no pair stored.
    const auto index = static_cast<size_t>(sender->tag() - 1);
    if (index < best_.pairs.size())
        pairsData_->chosen = best_.pairs[index];
    HidePairs(sender);
}

// Leaves the record's chosen pair untouched.
void BestPairsController::CancelPressed(ui::Control* sender) { HidePairs(sender); }

void BestPairsController::HidePairs(ui::Control*)
{
    // A chosen pair is already in the record at this point, so the listener can take it out during
    // its call. Having no listener is allowed.
    slideOutToScreenBottom();
    if (auto* listener = delegateAnswering<BestPairsControllerDelegate>())
        listener->bestPairsDone();
}
