/// \file The help panel's controller.
#include "panels/HelpController.h"

#include "panels/ProgramHelp.h"
#include "foundation/Text.h"

#include <memory>

namespace {

// The three columns of a line: where, the keys, what they do.
constexpr double whereX = 6, whereWidth = 62;
// The columns must not overlap: the first ends at 68, this one at 166 and the last at 314, within
// a screen 320 wide.
constexpr double keysX = 76, keysWidth = 90;
constexpr double doesX = 170, doesWidth = 144;
// Must stay below lineHeight, 11.25, which is the full height of each label's frame.
constexpr double fontSize = 10;
const ui::Color whereInk{0.45f, 0.7f, 1, 1};
const ui::Color keysInk = ui::Color::white();
const ui::Color doesInk{0.82f, 0.85f, 0.9f, 1};

std::shared_ptr<ui::Label> lineLabel(const std::string& name, const std::string& text, const ui::Rect& frame,
                                     const ui::Color& ink, bool bold)
{
    auto label = std::make_shared<ui::Label>(frame);
    label->setName(name);
    label->setText(text);
    label->setTextColor(ink);
    label->setFontSize(fontSize);
    label->setBold(bold);
    return label;
}

} // namespace

// The members stay null until the layout's views are bound to these names; viewDidLoad uses about
// and keys unchecked, so both must be bound before it runs.
HelpController::HelpController() : Panel("HelpController")
{
    outlet("about", about, "Label");
    outlet("keys", keys, "View");
    outlet("close", close, "Control");
    action("ClosePressed:", [this](ui::Control* sender) { ClosePressed(sender); });
}

// Line n (from 1) of the keys' help has the labels "keysN" and "doesN"; the first line of a
// group also "whereN".
void HelpController::viewDidLoad()
{
    about->setText(programNameAndVersion() + " \u2014 a voltage-divider calculator");
    double y = 0;
    const std::vector<KeyHelp>& lines = keyHelp();
    for (size_t i = 0; i < lines.size(); ++i) {
        const KeyHelp& line = lines[i];
        const std::string n = foundation::format("%zu", i + 1);
        // Only neighbours are compared, so a group's lines must stand together in keyHelp(), or
        // its heading appears again. Testing i == 0 first keeps lines[i - 1] in range.
        if (i == 0 || line.where != lines[i - 1].where) {
            // With three lines in the first group, y is 33.75 after them, and the second group
            // starts at 35.75. Its heading is "where4", since names count lines, not groups.
            y += i == 0 ? 0 : groupGap;
            keys->addSubview(lineLabel("where" + n, line.where, {whereX, y, whereWidth, lineHeight}, whereInk, false));
        }
        keys->addSubview(lineLabel("keys" + n, line.keys, {keysX, y, keysWidth, lineHeight}, keysInk, true));
        keys->addSubview(lineLabel("does" + n, line.does, {doesX, y, doesWidth, lineHeight}, doesInk, false));
        // Advanced only after both labels are placed, so they share the heading's y.
        y += lineHeight;
    }
}

void HelpController::ClosePressed(ui::Control*) { slideOutToScreenBottom(); }
