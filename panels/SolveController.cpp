/// \file The solve-for selector's controller.
#include "panels/SolveController.h"

#include "ui/Window.h"

SolveController::SolveController() : Panel("SolveController")
{
    outlet("firstChoice", firstChoice, "Control");
    action("ButtonPressed:", [this](ui::Control* sender) { ButtonPressed(sender); });
    action("CancelPressed:", [this](ui::Control* sender) { CancelPressed(sender); });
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
