/// \file The solve-for selector's controller.
#include "panels/SolveController.h"

#include "ui/Control.h"
#include "ui/Window.h"

#include <string>

SolveController::SolveController() : Panel("SolveController")
{
    outlet("firstChoice", firstChoice, "Control");
    action("ButtonPressed:", [this](ui::Control* sender) { ButtonPressed(sender); });
    action("CancelPressed:", [this](ui::Control* sender) { CancelPressed(sender); });
}

void SolveController::viewDidLoad()
{
    // The buttons solve0 to solve3 carry the codes 0 to 3.
    const std::string name = "solve" + std::to_string(solveData_->computedNow());
    if (auto* button = dynamic_cast<ui::Button*>(view()->findViewNamed(name))) {
        button->setTitleColor(ui::Color::colorWithRed(1, 1, 0, 1));
        button->setAccessibilityHint("computed now");
    }
}

void SolveController::ButtonPressed(ui::Control* sender)
{
    solveData_->setSolveForAttribute(static_cast<int32_t>(sender->tag()));
    HideKeypad(sender);
}

void SolveController::CancelPressed(ui::Control*)
{
    slideOut();
    if (auto* listener = delegateAnswering<SolveControllerDelegate>())
        listener->solveControllerCancelled();
}

void SolveController::HideKeypad(ui::Control*)
{
    slideOut();
    if (auto* listener = delegateAnswering<SolveControllerDelegate>())
        listener->solveControllerDone();
}

void SolveController::slideOut()
{
    // Takes the window's size as its own. Outside a window, the screen stands in for it.
    ui::Window* window = view()->window();
    ui::Rect w = window ? window->frame() : ui::Screen::mainScreen().bounds();
    slideOutTo({w.x, w.height, w.width, w.height});
}
