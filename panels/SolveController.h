/// \file The solve-for selector: the panel on which the user chooses the quantity to compute.
#pragma once

#include "panels/Panel.h"
#include "panels/SharedData.h"

#include <memory>

/// One button per quantity, tagged with its solve-for code. A press stores the code in the
/// record, slides the selector out and sends `solveControllerDone`. There is no cancel.
class SolveController : public Panel {
public:
    SolveController();

    void ButtonPressed(ui::Control* sender);
    /// Slides the selector to just below the window's bottom edge and sends `solveControllerDone`.
    void HideKeypad(ui::Control* sender);

    const std::shared_ptr<SolveSharedData>& solveData() const { return solveData_; }
    void setSolveData(std::shared_ptr<SolveSharedData> data) { solveData_ = std::move(data); }

private:
    std::shared_ptr<SolveSharedData> solveData_;
};
