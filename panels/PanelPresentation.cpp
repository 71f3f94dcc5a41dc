/// \file Presenting a panel: it slides up from below the main view until it covers it.
#include "panels/PanelPresentation.h"

void presentPanel(ui::View& mainView, std::shared_ptr<Panel> panel, std::shared_ptr<ui::ViewController>& property)
{
    ui::Rect f = mainView.frame();
    panel->view()->setFrame({f.x, f.height, f.width, f.height}); // loads the view: viewDidLoad finds the record
    mainView.addSubview(panel->sharedView());
    panel->takeFocus();
    property = std::move(panel);
    ui::View::beginAnimations();
    ui::View::setAnimationDuration(Panel::slideDuration);
    property->view()->setFrame({f.x, 0, f.width, f.height});
    ui::View::commitAnimations();
}
