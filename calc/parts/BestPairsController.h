/// \file The best-pairs panel: the standard pairs that come nearest the wanted Vout from Vin,
/// with their figures, for the user to take one into R1 and R2.
#pragma once

#include "calc/parts/Parts.h"
#include "panels/Panel.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/TextField.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

/// What the main screen and the best-pairs panel share: the voltages and the series to search,
/// the wheels' rows (kept from one opening to the next), and the pair the user chose.
class BestPairsSharedData {
public:
    /// The series of a tolerance row (panels::toleranceRows()), loaded once by the main screen.
    using SeriesSource = std::function<const parts::Series&(int32_t toleranceRow)>;

    float vin = 0, vout = 0;
    /// Aimed at a regulator's output in place of the divider's Vout from Vin, with the adjust
    /// pin's least current through R1 (parts::PairRequest).
    std::optional<Regulator> regulator;
    float leastR1Current = 0;
    /// Why nothing is searched for: a figure the search needs is not given. Nothing when the
    /// search can run.
    std::optional<std::string> unmet;
    SeriesSource series;
    /// Rows of the panel's wheels: the series (0 E24 at 5 %, 1 E96 + E24 at 1 %, then the other
    /// tolerances in the picker's order), and the
    /// decades of the lowest and the highest R1 + R2 (row r is 10^r Ω).
    long seriesRow = 0, lowestRow = 3, highestRow = 6;
    /// The range typed in place of the wheels' (parts::readSumRange); the wheels' when blank.
    std::string rangeText;
    /// Set by the panel when the user takes a row; the main screen takes it out.
    std::optional<parts::Pair> chosen;
};

class BestPairsControllerDelegate : public virtual PanelDelegate {
public:
    /// The panel starts to slide out; the record's `chosen` holds the pair taken, if any.
    virtual void bestPairsDone() = 0;
};

/// Three wheels (series, lowest and highest R1 + R2) over a list of the best pairs, each a
/// choice of its own (parts::PairRequest::distinctChoices), each row with R1, R2, Vout, its error
/// (in the warning colour where it is larger than the series' tolerance), Hi, Lo and the current,
/// in the main screen's text forms. The
/// search runs when the panel opens and when a wheel turns. Taking a row, or Cancel, slides the
/// panel out and sends `bestPairsDone`.
class BestPairsController : public Panel, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    /// Rows of the list.
    static constexpr size_t rowCount = 8;
    /// Decades on the range wheels: 1 Ω to 100 MΩ.
    static constexpr long decadeCount = 9;

    BestPairsController();

    void viewDidLoad() override;

    long numberOfComponentsInPickerView(ui::PickerView& pickerView) override;
    long pickerViewNumberOfRowsInComponent(ui::PickerView& pickerView, long component) override;
    std::string pickerViewTitleForRow(ui::PickerView& pickerView, long row, long component) override;
    void pickerViewDidSelectRow(ui::PickerView& pickerView, long row, long component) override;
    std::string pickerViewAccessibilityLabelForComponent(ui::PickerView& pickerView, long component) override;

    /// The user typed into `rangeField`: the list is searched again over the range it reads.
    void rangeChanged(ui::Control* sender);
    /// A row of the list (tag 1 to 8): its pair goes into the record, and the panel closes.
    void pairPressed(ui::Control* sender);
    void CancelPressed(ui::Control* sender);
    /// Slides the panel out to y = 480 and sends `bestPairsDone`.
    void HidePairs(ui::Control* sender);

    const std::shared_ptr<BestPairsSharedData>& pairsData() const { return pairsData_; }
    void setPairsData(std::shared_ptr<BestPairsSharedData> data) { pairsData_ = std::move(data); }
    /// What the list shows now.
    const parts::BestPairs& bestPairs() const { return best_; }

    // Outlets.
    ui::PickerView* picker = nullptr;
    ui::Label* request = nullptr; // the voltages searched for
    ui::Label* note = nullptr;    // why there are no pairs
    ui::TextField* rangeField = nullptr; // a range or a limit typed in place of the wheels' range
    struct Row {
        ui::Control* control = nullptr;
        ui::Label *r1 = nullptr, *r2 = nullptr, *vout = nullptr, *error = nullptr;
        ui::Label *hi = nullptr, *lo = nullptr, *current = nullptr;
    };
    std::array<Row, rowCount> rows;

private:
    /// The first pair, or the note why there is none.
    ui::View* firstFocus() override;
    void search();

    std::shared_ptr<BestPairsSharedData> pairsData_;
    parts::BestPairs best_;
    ui::Color errorColour_ = ui::Color::black(); // the layout's, for an error within the tolerance
    ui::Color rangeColour_ = ui::Color::black(); // the layout's, for a range that reads
};
