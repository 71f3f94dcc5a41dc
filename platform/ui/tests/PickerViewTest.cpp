/// \file The picker view: selections, reloads, the user's turns, and its layout keys.
#include "foundation/tests/FixtureResources.h"
#include "ui/LayoutLoader.h"
#include "ui/PickerView.h"
#include "ui/tests/LoadError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// Two wheels whose row counts the test sets; every turn the delegate hears is recorded.
struct Wheels : PickerViewDataSource, PickerViewDelegate {
    // Components are numbered from 0, so the valid ones here are 0 and 1.
    long numberOfComponentsInPickerView(PickerView&) override { return 2; }
    // The index is unchecked, so the picker must ask only for components 0 and 1. The queries
    // below for wheels 7 and -1 rely on the picker answering those itself.
    long pickerViewNumberOfRowsInComponent(PickerView&, long component) override { return rows[size_t(component)]; }
    std::string pickerViewTitleForRow(PickerView&, long row, long component) override
    {
        return std::to_string(component) + ":" + std::to_string(row);
    }
    // Row comes first in each recorded pair, so {2, 0} means row 2 of wheel 0.
    void pickerViewDidSelectRow(PickerView&, long row, long component) override { turns.push_back({row, component}); }

    // Wheel 0 starts with three rows and wheel 1 with none, so one fixture serves both the
    // ordinary and the empty case.
    std::vector<long> rows{3, 0};
    std::vector<std::pair<long, long>> turns;
};

} // namespace

TEST(PickerView, OnlyTheUsersTurnsReachTheDelegate)
{
    Wheels wheels;
    PickerView picker;
    picker.setDataSource(&wheels);
    picker.setDelegate(&wheels);
    EXPECT_EQ(picker.numberOfComponents(), 2);
    EXPECT_EQ(picker.selectedRowInComponent(0), 0);
    // Selections made by the program move the wheel without telling the delegate, whichever value
    // the last argument has.
    picker.selectRow(2, 0, false);
    picker.selectRow(1, 0, true);
    EXPECT_TRUE(wheels.turns.empty());
    EXPECT_EQ(picker.selectedRowInComponent(0), 1);
    picker.userSelectRow(2, 0);
    EXPECT_EQ(picker.selectedRowInComponent(0), 2);
    EXPECT_EQ(wheels.turns, (std::vector<std::pair<long, long>>{{2, 0}}));
    EXPECT_EQ(picker.titleForRow(2, 0), "0:2");
    // Wheel 0 has rows 0 to 2. The delegate would answer "0:3" if it were asked, so the empty
    // title shows that the picker checks the range first.
    EXPECT_EQ(picker.titleForRow(3, 0), "") << "no such row";
    EXPECT_EQ(picker.accessibilityLabelForComponent(0), "") << "a delegate that names no wheel";
}

TEST(PickerView, AWheelWithoutRowsHasNoSelectionAndCannotBeTurned)
{
    Wheels wheels;
    PickerView picker;
    picker.setDataSource(&wheels);
    picker.setDelegate(&wheels);
    EXPECT_EQ(picker.selectedRowInComponent(1), -1);
    // Row 0 does not exist in an empty wheel, so neither the program nor the user can select it
    // and no turn is reported.
    picker.selectRow(0, 1, false);
    picker.userSelectRow(0, 1);
    EXPECT_EQ(picker.selectedRowInComponent(1), -1);
    EXPECT_TRUE(wheels.turns.empty());
    EXPECT_EQ(picker.selectedRowInComponent(7), -1) << "no such wheel";
    EXPECT_EQ(picker.numberOfRowsInComponent(-1), 0);
}

TEST(PickerView, ReloadingKeepsTheSelectionWithinTheNewRows)
{
    Wheels wheels;
    PickerView picker;
    picker.setDataSource(&wheels);
    picker.selectRow(2, 0, false);
    struct Case { long rows; long selected; };
    // The cases share one picker and run in order, each starting from the selection the one before
    // left. Row 2 survives growth to 5 rows, is cut to 1 by 2 rows, becomes -1 with none, and
    // starts again at 0 once 4 rows arrive. Reordering them changes the expected values.
    const Case cases[] = {{5, 2}, {2, 1}, {0, -1}, {4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        wheels.rows[0] = c.rows;
        picker.reloadComponent(0);
        EXPECT_EQ(picker.numberOfRowsInComponent(0), c.rows);
        EXPECT_EQ(picker.selectedRowInComponent(0), c.selected);
    }
    // The last case left 4 rows, so asking for row 9 gives row 3.
    picker.selectRow(9, 0, false);
    EXPECT_EQ(picker.selectedRowInComponent(0), 3) << "a selection past the end takes the last row";
}

namespace {

class PickerScreen : public ViewController, public Wheels {
public:
    // The field's own nullptr initializer has run before this body, so registering the outlet here
    // cannot be undone by it. Loading the layout fills the field.
    PickerScreen() : ViewController("PickerScreen") { outlet("picker", picker, "PickerView"); }
    PickerView* picker = nullptr;
};

// Loads the same layout as PickerScreen but is neither a data source nor a delegate, so it is an
// owner that does not fit.
class PlainScreen : public ViewController {
public:
    PlainScreen() : ViewController("PickerScreen") {}
};

class PickerLayoutTest : public FixtureResources {
protected:
    // Writes a layout whose root view is a picker. `keys` lands inside that view's dictionary
    // after its frame, so it must consist of complete key and value pairs.
    void write(const std::string& keys)
    {
        writeFile("PickerScreen.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>view</key><dict><key>class</key>"
                  "<string>PickerView</string><key>frame</key><array><integer>0</integer><integer>0</integer>"
                  "<integer>320</integer><integer>216</integer></array>" +
                      keys + "</dict></dict></plist>");
    }
};

} // namespace

TEST_F(PickerLayoutTest, TheOwnerBecomesDataSourceAndDelegate)
{
    write("<key>outlet</key><string>picker</string>"
          "<key>dataSource</key><string>owner</string><key>delegate</key><string>owner</string>");
    PickerScreen screen;
    screen.view();
    ASSERT_NE(screen.picker, nullptr);
    EXPECT_EQ(screen.picker->dataSource(), &screen);
    EXPECT_EQ(screen.picker->delegate(), &screen);
    // Three is the row count of the screen's own wheel 0, so the picker really asks the owner.
    EXPECT_EQ(screen.picker->numberOfRowsInComponent(0), 3);
}

TEST_F(PickerLayoutTest, AnythingButAnOwnerThatFitsIsAnError)
{
    struct Case { std::string keys; std::string message; bool plainOwner; };
    // The first two cases have an owner that would fit and a bad value; the last two have the
    // right value and an owner of the wrong type. Each error thus has a single cause.
    const Case cases[] = {
        {"<key>dataSource</key><string>self</string>", "\"dataSource\" is \"self\", but a layout can name only \"owner\"", false},
        {"<key>delegate</key><integer>1</integer>", "\"delegate\" must be a string", false},
        {"<key>dataSource</key><string>owner</string>", "\"dataSource\" names the owner, which is no picker data source", true},
        {"<key>delegate</key><string>owner</string>", "\"delegate\" names the owner, which is no picker delegate", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        write(c.keys);
        // A layout that loads gives "", in which neither text below is found, so a missing error
        // fails the test too.
        std::string message = c.plainOwner ? loadError<PlainScreen>() : loadError<PickerScreen>();
        EXPECT_NE(message.find("PickerScreen.plist"), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}
