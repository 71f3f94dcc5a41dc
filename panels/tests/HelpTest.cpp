/// \file The help panel shows the keys' help line for line, each line inside the panel and above
/// its Close.
#include "panels/HelpController.h"
#include "panels/ProgramHelp.h"
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Walks `keyHelp()` in step with the panel's labels, which are found by name and a number counted
// from 1. Each line's text is compared first, then its geometry, with the bottom of the previous
// line's keys label carried along as the lowest top allowed.
const ui::Label* labelIn(ui::View& view, const std::string& name)
{
    // Null both for a missing name and for a view that is not a label; the test relies on this to
    // assert that a label is absent.
    return dynamic_cast<const ui::Label*>(view.findViewNamed(name));
}

} // namespace

TEST(Help, ShowsEveryLineOfTheKeysHelpWhereItsGroupStartsInsideThePanelAboveClose)
{
    HelpController help;
    ui::View& panel = *help.view();
    // Root coordinates make the edges comparable whatever views the labels are nested in.
    const ui::Rect close = help.close->convertRectToRoot(help.close->bounds());
    const std::vector<KeyHelp>& lines = keyHelp();
    double bottomBefore = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string n = foundation::format("%zu", i + 1);
        SCOPED_TRACE("line " + n);
        const ui::Label* keys = labelIn(panel, "keys" + n);
        const ui::Label* does = labelIn(panel, "does" + n);
        const ui::Label* where = labelIn(panel, "where" + n);
        // Fatal, because both pointers are dereferenced below.
        ASSERT_TRUE(keys && does);
        EXPECT_EQ(keys->text(), lines[i].keys);
        EXPECT_EQ(does->text(), lines[i].does);
        const bool startsGroup = i == 0 || lines[i].where != lines[i - 1].where;
        ASSERT_EQ(where != nullptr, startsGroup);
        if (where) {
            EXPECT_EQ(where->text(), lines[i].where);
        }
        for (const ui::Label* label : {keys, does, where}) {
            if (!label)
                continue;
            const ui::Rect r = label->convertRectToRoot(label->bounds());
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.width, panel.bounds().width);
            EXPECT_GE(r.y, bottomBefore) << label->name() << " overlaps the line above";
            EXPECT_LE(r.y + r.height, close.y) << label->name() << " runs into Close";
        }
        const ui::Rect r = keys->convertRectToRoot(keys->bounds());
        bottomBefore = r.y + r.height;
    }
    // One number past the end must find nothing, or the layout holds a line the help no longer
    // has.
    EXPECT_EQ(labelIn(panel, foundation::format("keys%zu", lines.size() + 1)), nullptr);
}
