/// \file The solve-for selector: the panel on which the user chooses the quantity to compute.
#pragma once

#include "panels/Panel.h"
#include "panels/SharedData.h"

#include <memory>

/// One button per quantity, tagged with its solve-for code. A press stores the code in the
/// record, slides the selector out and sends `solveControllerDone`. Its Cancel slides it out
/// with the record untouched and sends `solveControllerCancelled` instead.
class SolveController : public Panel {
public:
    SolveController();

    /// Marks the button of the quantity computed now: in the computed figures' yellow, and
    /// "computed now" to a screen reader.
    void viewDidLoad() override;

    void ButtonPressed(ui::Control* sender);
    void CancelPressed(ui::Control* sender);
    /// Slides the selector to just below the window's bottom edge and sends `solveControllerDone`.
    void HideKeypad(ui::Control* sender);

    const std::shared_ptr<SolveSharedData>& solveData() const { return solveData_; }
    void setSolveData(std::shared_ptr<SolveSharedData> data) { solveData_ = std::move(data); }

    // Outlets.
    ui::Control* firstChoice = nullptr; // the first button, Vin

private:
    ui::View* firstFocus() override { return firstChoice; }
    void slideOut();

    std::shared_ptr<SolveSharedData> solveData_;
};
