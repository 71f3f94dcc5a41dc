/// \file The help panel: the program's name and version, and every key of every panel.
#pragma once

#include "panels/Panel.h"
#include "ui/Label.h"

/// An About line over the keys' help, one line of labels for each of its lines, grouped by
/// where the keys work; its Close (or Escape) slides it out. It changes nothing on the main
/// screen.
class HelpController : public Panel {
public:
    HelpController();

    /// Fills the about line and lays out the keys' lines in the `keys` view.
    void viewDidLoad() override;

    void ClosePressed(ui::Control* sender);

    /// Points a line of the keys' help takes, and the room above each group but the first.
    static constexpr double lineHeight = 11.25;
    static constexpr double groupGap = 2;

    // Outlets.
    ui::Label* about = nullptr;
    ui::View* keys = nullptr;
    ui::Control* close = nullptr;

protected:
    ui::View* firstFocus() override { return close; }
};
