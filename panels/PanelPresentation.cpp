/// \file Presenting the panels: each showing makes a new panel and slides it up over the main view.
#include "calc/MainViewController.h"
#include "panels/KeypadController.h"
#include "panels/ResistorPickerController.h"
#include "panels/SolveController.h"

namespace {

// Places `panel` (record and delegate already set) just below the main view's bottom edge, keeps
// it in `property` in place of the one shown before, and slides it up until it covers the main
// view. The main view's y plays no part: the panel lies in the main view's own coordinates.
void present(ui::View& mainView, std::shared_ptr<Panel> panel, std::shared_ptr<ui::ViewController>& property)
{
    ui::Rect f = mainView.frame();
    panel->view()->setFrame({f.x, f.height, f.width, f.height}); // loads the view: viewDidLoad finds the record
    mainView.addSubview(panel->sharedView());
    property = std::move(panel);
    ui::View::beginAnimations();
    ui::View::setAnimationDuration(Panel::slideDuration);
    property->view()->setFrame({f.x, 0, f.width, f.height});
    ui::View::commitAnimations();
}

} // namespace

void MainViewController::showKeypad()
{
    auto keypad = std::make_shared<KeypadController>();
    keypad->setKeypadData(keypadData);
    keypad->setDelegate(this);
    present(*view(), std::move(keypad), keypadController);
}

void MainViewController::showResistorPicker()
{
    auto picker = std::make_shared<ResistorPickerController>();
    picker->setResistorData(resistorData);
    picker->setDelegate(this);
    present(*view(), std::move(picker), resistorPickerController);
}

void MainViewController::showSolveKeypad()
{
    auto selector = std::make_shared<SolveController>();
    selector->setSolveData(solveData);
    selector->setDelegate(this);
    present(*view(), std::move(selector), solveController);
}
