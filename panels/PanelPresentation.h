/// \file Presenting a panel: it slides up from below the main view until it covers it.
#pragma once

#include "panels/Panel.h"

#include <memory>

/// Places `panel` (record and delegate already set) just below the main view's bottom edge, keeps
/// it in `property` in place of the one shown before, and slides it up until it covers the main
/// view. The main view's y plays no part: the panel lies in the main view's own coordinates.
void presentPanel(ui::View& mainView, std::shared_ptr<Panel> panel, std::shared_ptr<ui::ViewController>& property);
