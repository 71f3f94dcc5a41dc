/// \file The resistor value picker: opening on the closest entry, wheel changes, Done, missing tables.
#include "panels/ResistorPickerController.h"
#include "backend/Pointer.h"
#include "backend/Wheels.h"
#include "foundation/tests/FixtureResources.h"
#include "panels/tests/PanelHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace {

// A picker made and aimed as the main screen does it, at slots and a label of its own.
class OpenPicker : public ResistorPickerControllerDelegate {
public:
    // Label, slots, name and value go into the record before the view is asked for, as the wheels
    // open on what the record holds.
    OpenPicker(float valueInOhms, float tolerance)
    {
        record->setResistorLabel(&label);
        record->setIntegerPtr(&slots[0]);
        record->setFractionPtr(&slots[1]);
        record->setMagnitudePtr(&slots[2]);
        record->setTolerancePtr(&slots[3]);
        record->setResistorName("R2");
        record->set_Tolerance(tolerance);
        record->set_Value(valueInOhms);
        controller->setResistorData(record);
        controller->setDelegate(this);
        controller->view();
    }

    // Notes the label and the slots as they stand during the call, so that a write made after it
    // would show up as old text or as -1. The four rows follow each other without a separator:
    // "4.7M 5% 3121" is the rows 3, 1, 2 and 1.
    void pickerDone() override
    {
        heard.push_back(label.text() + " " + std::to_string(slots[0]) + std::to_string(slots[1]) +
                        std::to_string(slots[2]) + std::to_string(slots[3]));
    }

    ui::PickerView& picker() { return *controller->picker; }
    // Integer, fraction, magnitude and tolerance, in that order; -1 stands for a wheel without a
    // selected row.
    std::array<long, 4> selected()
    {
        return {picker().selectedRowInComponent(0), picker().selectedRowInComponent(1),
                picker().selectedRowInComponent(2), picker().selectedRowInComponent(3)};
    }
    // The titles shown on the four wheels.
    std::string shown()
    {
        // An empty fraction still gets its separating space, so 18 K appears as "18  K 5%" with
        // two spaces.
        std::string text;
        for (long component = 0; component < 4; ++component)
            text += (component ? " " : "") + picker().titleForRow(picker().selectedRowInComponent(component), component);
        return text;
    }
    std::string rows(long component)
    {
        // A wheel without rows gives an empty text, and so does one with a single empty title.
        std::string text;
        for (long row = 0; row < picker().numberOfRowsInComponent(component); ++row)
            text += (row ? "|" : "") + picker().titleForRow(row, component);
        return text;
    }

    // -1 is no row of a table, so a slot that was never written can be told from one that was set
    // to row 0.
    std::array<int32_t, 4> slots{-1, -1, -1, -1};
    ui::Label label;
    std::vector<std::string> heard;
    std::shared_ptr<ResistorSharedData> record = std::make_shared<ResistorSharedData>();
    std::shared_ptr<ResistorPickerController> controller = std::make_shared<ResistorPickerController>();
};

class ResistorPickerTest : public ::testing::Test {
protected:
    void SetUp() override { foundation::setClock(&clock); }
    void TearDown() override
    {
        // Lets the slides started by Done end while the manual clock is still in place. The clock
        // is a member of this fixture, so it has to be taken out before it is destroyed.
        foundation::RunLoop::main().advance(clock, 1);
        foundation::setClock(nullptr);
    }
    foundation::ManualClock clock;
};

} // namespace

TEST_F(ResistorPickerTest, OpensOnTheEntryClosestToTheValueInTheTableOfItsMagnitudeAndTolerance)
{
    // Rows read off the committed tables, whose integer lists all begin 1, 2, 3, 4, ...
    struct Case { float value; float tolerance; std::array<long, 4> rows; const char* shown; };
    // Rows count from 0 in the order of the wheels. In 4700 at 5 % the 4 is row 3, .7 is row 1
    // after .3, K is row 1 after ohms and 5% is row 1 after 1%. The same .7 is row 8 as .70 in the
    // longer 1 % list.
    const Case cases[] = {
        {1000, 5, {0, 0, 1, 1}, "1 .0 K 5%"},
        {4700, 5, {3, 1, 1, 1}, "4 .7 K 5%"},
        {4500, 5, {3, 0, 1, 1}, "4 .3 K 5%"}, // halfway between 4.3K and 4.7K: the earlier
        {4.7f, 1, {3, 8, 0, 0}, "4 .70 \u03A9 1%"},
        {18800, 5, {15, 0, 1, 1}, "18  K 5%"},
        {2e8f, 1, {0, 0, 2, 0}, "1 .00 M 1%"}, // 100,000,000 ohms or more from every pair
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        OpenPicker open(c.value, c.tolerance);
        EXPECT_EQ(open.controller->resistorID->text(), "R2");
        EXPECT_EQ(open.shown(), c.shown);
        EXPECT_EQ(open.selected(), c.rows);
    }
}

TEST_F(ResistorPickerTest, TheWheelsListTheTablesRowsAndTheFixedMagnitudesAndTolerances)
{
    OpenPicker open(1000, 5);
    EXPECT_EQ(open.picker().numberOfComponents(), 4);
    // The first 26 characters are the nine single digits with their bars, 18, and "10|11|12", 8.
    EXPECT_EQ(open.rows(0).substr(0, 26), "1|2|3|4|5|6|7|8|9|10|11|12");
    EXPECT_EQ(open.picker().numberOfRowsInComponent(0), 57) << "the 57 keys of Resistors_K_5P";
    // The fractions belong to the selected integer, here 1, and change with it.
    EXPECT_EQ(open.rows(1), ".0|.1|.2|.3|.5|.6|.8");
    EXPECT_EQ(open.rows(2), "\u03A9|K|M");
    // The order is not by size. Done stores the row numbers, so changing the order would change
    // what a stored row means.
    EXPECT_EQ(open.rows(3), "1%|5%|0.1%|0.25%|0.5%|2%|10%|20%");
    std::vector<std::string> names;
    // Goes one past the last wheel, which has to give an empty name.
    for (long component = 0; component < 5; ++component)
        names.push_back(open.picker().accessibilityLabelForComponent(component));
    EXPECT_EQ(names, (std::vector<std::string>{"Integer part", "Fraction part", "Magnitude", "Tolerance", ""}))
        << "the wheels' names, for a screen reader";
}

// A turned wheel can replace the lists of the others. The digits shown before are then looked up
// again by value and not by row, as the same row may hold another number in the new list.
TEST_F(ResistorPickerTest, TurningAWheelKeepsTheShownDigitsAsCloseAsTheNewListsAllow)
{
    struct Case { const char* what; float value; float tolerance; long component; long row; const char* shown; };
    const Case cases[] = {
        {"fraction wheel: nothing else", 4700, 5, 1, 0, "4 .3 K 5%"},
        {"integer 4 to 2: .7 is there too", 4700, 5, 0, 1, "2 .7 K 5%"},
        {"integer 4 to 7: only .5", 4700, 5, 0, 6, "7 .5 K 5%"},
        {"integer 4 to 10: only the empty fraction", 4700, 5, 0, 9, "10  K 5%"},
        {"K to M keeps 4.7", 4700, 5, 2, 2, "4 .7 M 5%"},
        {"K to ohms keeps 4.7", 4700, 5, 2, 0, "4 .7 \u03A9 5%"},
        {"5% to 1% keeps 4.7 as 4.70", 4700, 5, 3, 0, "4 .70 K 1%"},
        {"1% to 5%: 4.87 becomes 4.7", 4870, 1, 3, 1, "4 .7 K 5%"},
        {"1% M to 5%: 9.76 becomes 9.1", 9760000, 1, 3, 1, "9 .1 M 5%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenPicker open(c.value, c.tolerance);
        // Stands for a turn by the user, which the controller follows. The row comes first here,
        // while the case lists the component first.
        open.picker().userSelectRow(c.row, c.component);
        EXPECT_EQ(open.shown(), c.shown);
        // The controller's lists and the wheels have to change together, since a row of the wheel
        // is used as an index into the list.
        EXPECT_EQ(open.controller->res_fraction.size(), size_t(open.picker().numberOfRowsInComponent(1)));
        EXPECT_EQ(open.controller->res_integer().size(), size_t(open.picker().numberOfRowsInComponent(0)));
        EXPECT_TRUE(open.heard.empty()) << "nothing reaches the record before Done";
        EXPECT_EQ(open.slots, (std::array<int32_t, 4>{-1, -1, -1, -1}));
    }
}

TEST_F(ResistorPickerTest, OnlyTheUsersTurnsAreFollowed)
{
    OpenPicker open(4700, 5);
    // The magnitude wheel now says M while the integers are still the 57 of the K table.
    open.picker().selectRow(2, 2, true); // the program's own selection: no table change
    EXPECT_EQ(open.shown(), "4 .7 M 5%");
    EXPECT_EQ(open.picker().numberOfRowsInComponent(0), 57);
}

TEST_F(ResistorPickerTest, DoneWritesTheRowsAndTheTextThenClosesAndThenTellsTheDelegate)
{
    OpenPicker open(4700, 5);
    open.picker().userSelectRow(2, 2); // M
    open.controller->donePressed(nullptr);
    // Rows 3, 1, 2 and 1: the 4, the .7, M and 5%.
    EXPECT_EQ(open.heard, std::vector<std::string>{"4.7M 5% 3121"}) << "label and slots before pickerDone";
    EXPECT_EQ(open.controller->view()->frame(), (ui::Rect{0, 480, 320, 460}));
    // The label now says 4.7M, but the record keeps the value the picker was opened with.
    EXPECT_EQ(open.record->get_Value(), 4700.0f) << "the record's value and tolerance stay";
    EXPECT_EQ(open.record->get_Tolerance(), 5.0f);
}

// Typed as the user does, a character at a time; what the wheels and the note show at the end.
TEST_F(ResistorPickerTest, ATypedValueTurnsTheWheelsAndTheNoteSaysWhatDoneSets)
{
    struct Case { const char* typed; const char* shown; const char* note; };
    const Case cases[] = {
        {"10k2 0.1%", "10 .2 K 0.1%", "Done sets 10.2K 0.1%"},
        {"10k1%", "10 .0 K 1%", "Done sets 10.0K 1%"},
        {"4,7k", "4 .7 K 5%", "Done sets 4.7K 5%"},
        {"1,5M", "1 .5 M 5%", "Done sets 1.5M 5%"},
        {"4k7 2%", "4 .70 K 2%", "Done sets 4.70K 2%"},
        {"82k 10%", "82  K 10%", "Done sets 82K 10%"},
        // Beyond either end of the table, the end it is beyond.
        {"500M", "91  M 5%", "Done sets 91M 5%"},
        {"500M 0.5%", "98 .8 M 0.5%", "Done sets 98.8M 0.5%"},
        {"99999999999999999999999999999999999999999M", "91  M 5%", "Done sets 91M 5%"},
        {"0", "1 .0 \u03A9 5%", "Done sets 1.0 5%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Opens at 5 %, which is the tolerance kept by the cases that type none.
        OpenPicker open(1000, 5);
        // Each character is read with those before it, so the wheels pass through the values of
        // "1", "10" and "10k" on the way to "10k2". The typed texts are plain ASCII, one byte to a
        // character.
        for (const char* at = c.typed; *at; ++at)
            open.controller->typedValue->insertText(std::string(1, *at));
        EXPECT_EQ(open.shown(), c.shown);
        EXPECT_EQ(open.controller->typedValueNote->text(), c.note);
        // White is the colour of text that is accepted; the test for refused text expects any
        // other.
        EXPECT_EQ(open.controller->typedValue->textColor(), ui::Color::colorWithRed(1, 1, 1, 1));
        open.controller->donePressed(nullptr);
        ASSERT_EQ(open.heard.size(), 1u);
        // "Done sets " is ten characters long, so the rest of the note must be exactly what Done
        // writes.
        EXPECT_EQ(open.label.text(), std::string(c.note).substr(10));
    }
}

// What its first characters read as must not stand for the whole: the wheels stay where that
// left them, the field shows the text refused, and Done does not take the wheels for it.
TEST_F(ResistorPickerTest, TextThatIsNoValueIsRefusedInTheFieldAndByDone)
{
    // The wheels stay at the last beginning that was a value. For "1e999" that is "1", one ohm.
    // The sign of "-0" is refused at once, so there the wheels have not left the opening 1 K.
    struct Case { const char* typed; const char* shown; const char* note; };
    const Case cases[] = {
        {"1e999", "1 .0 \u03A9 5%", "Not a value: \u201Ce\u201D is not a multiplier: use R, k or M"},
        {"-0", "1 .0 K 5%", "Not a value: a resistance has no sign"},
        {"4k7k", "4 .7 K 5%", "Not a value: a second multiplier"},
        {"4.7k5", "4 .7 K 5%", "Not a value: digits after the multiplier: write 4.7k or 4k7"},
        {"4k7 3%", "4 .7 K 5%",
         "Not a value: \u201C3%\u201D is not a tolerance: use 0.1%, 0.25%, 0.5%, 1%, 2%, 5%, 10% or 20%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenPicker open(1000, 5);
        for (const char* at = c.typed; *at; ++at)
            open.controller->typedValue->insertText(std::string(1, *at));
        EXPECT_EQ(open.shown(), c.shown);
        EXPECT_EQ(open.controller->typedValueNote->text(), c.note);
        EXPECT_NE(open.controller->typedValue->textColor(), ui::Color::colorWithRed(1, 1, 1, 1));
        // Neither the label nor the delegate may hear of it, although the wheels do stand on a
        // valid row.
        open.controller->donePressed(nullptr);
        EXPECT_TRUE(open.heard.empty()) << "Done wrote " << open.label.text();
        EXPECT_EQ(open.controller->view()->frame().y, 0) << "the panel stays open";
        // Emptied, the field refuses nothing, and Done takes the wheels again.
        open.controller->typedValue->clear();
        EXPECT_EQ(open.controller->typedValueNote->text(), "");
        open.controller->donePressed(nullptr);
        // One call in total: the refused Done before it has made none.
        EXPECT_EQ(open.heard.size(), 1u);
    }
}

// The calls have defaults in PanelDelegate, so a delegate that lacks pickerDone is valid, and
// writing and closing must not depend on an answer from it.
TEST_F(ResistorPickerTest, ADelegateWithoutPickerDoneGetsNoCallAndThePanelStillCloses)
{
    OpenPicker open(4700, 5);
    PanelDelegate deaf;
    // Takes the place of the OpenPicker, whose list of calls therefore has to stay empty.
    open.controller->setDelegate(&deaf);
    open.controller->donePressed(nullptr);
    EXPECT_EQ(open.label.text(), "4.7K 5%");
    EXPECT_TRUE(open.heard.empty());
    EXPECT_EQ(open.controller->view()->frame().y, 480);
}

namespace {

class PickerFixtureTest : public FixtureResources {
protected:
    void SetUp() override
    {
        // The base goes first, because copyLayout puts the picker's layout among the resources it
        // sets up. TearDown undoes the steps in the opposite order.
        FixtureResources::SetUp();
        foundation::setClock(&clock);
        copyLayout("ResistorPickerController");
    }
    void TearDown() override
    {
        foundation::RunLoop::main().advance(clock, 1);
        foundation::setClock(nullptr);
        FixtureResources::TearDown();
    }
    void table(const std::string& name, const std::string& entries) { writeTable(name, "<dict>" + entries + "</dict>"); }
    foundation::ManualClock clock;
};

// One integer of a table with its fractions. {""} is a single empty fraction, for an integer shown
// without decimals, and not an empty list. The texts go into the XML as they are, so they must not
// hold characters that need escaping.
std::string entry(const char* integer, std::initializer_list<const char*> fractions)
{
    std::string text = std::string("<key>") + integer + "</key><array>";
    for (const char* fraction : fractions)
        text += std::string("<string>") + fraction + "</string>";
    return text + "</array>";
}

} // namespace

TEST_F(PickerFixtureTest, AValueHalfwayBetweenTwoPairsOpensOnTheEarlierOne)
{
    table("Resistors_K_5P", entry("1", {".0", ".5"}) + entry("2", {".0"}));
    struct Case { float value; const char* shown; };
    // 1250 is 250 from both 1.0 K and 1.5 K, and 1750 is 250 from both 1.5 K and 2.0 K. One ohm
    // more, and 2.0 K is nearer by 249 to 251.
    const Case cases[] = {{1250, "1 .0 K 5%"}, {1750, "1 .5 K 5%"}, {1751, "2 .0 K 5%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        OpenPicker open(c.value, 5);
        EXPECT_EQ(open.shown(), c.shown);
    }
}

TEST_F(PickerFixtureTest, BetweenTwoEquallyCloseFractionsTheIntegerWheelTakesTheEarlier)
{
    // .25 and .75 are both .25 away from .5, and the three are exact in binary, so rounding cannot
    // break the tie.
    table("Resistors_K_5P", entry("1", {".5"}) + entry("2", {".25", ".75"}));
    OpenPicker open(1500, 5);
    open.picker().userSelectRow(1, 0);
    EXPECT_EQ(open.shown(), "2 .25 K 5%");
}

// The ohm magnitude adds no letter, which gives "4.7 1%", and an empty fraction adds nothing
// between 10 and M. The slots hold rows of these small tables, where 4 is row 0.
TEST_F(PickerFixtureTest, TheTextJoinsIntegerFractionMagnitudeAndTolerance)
{
    table("Resistors_K_5P", entry("4", {".3", ".7"}));
    table("Resistors_OHM_1P", entry("4", {".7"}));
    table("Resistors_M_1P", entry("10", {""}));
    struct Case { float value; float tolerance; const char* text; std::array<int32_t, 4> slots; };
    const Case cases[] = {
        {4700, 5, "4.7K 5%", {0, 1, 1, 1}},
        {4.7f, 1, "4.7 1%", {0, 0, 0, 0}},
        {1e7f, 1, "10M 1%", {0, 0, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        OpenPicker open(c.value, c.tolerance);
        open.controller->donePressed(nullptr);
        EXPECT_EQ(open.label.text(), c.text);
        EXPECT_EQ(open.slots, c.slots);
    }
}

TEST_F(PickerFixtureTest, AMissingTableLeavesTwoEmptyWheelsAndDoneWritesNothingButStillCloses)
{
    table("Resistors_M_5P", entry("4", {".7"}));
    OpenPicker open(4700, 5); // Resistors_K_5P is missing
    // Magnitude and tolerance have fixed lists and still open on K and 5%; the two wheels fed by
    // the table have no row to select.
    EXPECT_EQ(open.selected(), (std::array<long, 4>{-1, -1, 1, 1}));
    EXPECT_EQ(open.rows(0), "");
    // An earlier text, so that a Done that wrote an empty value over it would be noticed.
    open.label.setText("1K 5%");
    open.controller->donePressed(nullptr);
    EXPECT_EQ(open.label.text(), "1K 5%");
    EXPECT_EQ(open.slots, (std::array<int32_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(open.heard, std::vector<std::string>{"1K 5% -1-1-1-1"}) << "pickerDone all the same";
    EXPECT_EQ(open.controller->view()->frame().y, 480);
    EXPECT_TRUE(logLines.empty()) << "a missing table is not reported";
}

TEST_F(PickerFixtureTest, TurningFromAMissingTableToAPresentOneAndBackIsSafe)
{
    table("Resistors_M_5P", entry("4", {".3", ".7"}));
    OpenPicker open(4700, 5);
    open.picker().userSelectRow(2, 2); // to M: present
    // With no digits to keep, the search looks for the nearest to 0, which among .3 and .7 is .3.
    EXPECT_EQ(open.shown(), "4 .3 M 5%") << "nothing was shown: the row nearest to 0";
    open.picker().userSelectRow(1, 1);
    open.picker().userSelectRow(0, 3); // to M 1%: missing
    // The rows chosen in the M table must not outlive it, or Done would use them as indexes into
    // empty lists.
    EXPECT_EQ(open.selected(), (std::array<long, 4>{-1, -1, 2, 0}));
    open.controller->donePressed(nullptr);
    EXPECT_EQ(open.slots, (std::array<int32_t, 4>{-1, -1, -1, -1}));
}

TEST_F(PickerFixtureTest, AMalformedTableIsTreatedAsMissingWithOneLineNamingIt)
{
    // A well-formed list whose top level is an array where a table needs a dictionary.
    writeTable("Resistors_K_5P", "<array><string>4</string></array>");
    OpenPicker open(4700, 5);
    EXPECT_EQ(open.rows(0), "");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Resistors_K_5P.plist"), std::string::npos) << logLines[0];
}

using PickerCancelTest = PanelHostTest;

TEST_F(PickerCancelTest, CancelWritesNeitherTheLabelNorTheSlotsAndSlidesOutThenTellsTheDelegate)
{
    auto& picker = showPicker(4700, 5);
    advance(0.25);
    resistor.setText("4.7K 5%");
    // Both turns change what the wheels show, so a Cancel that wrote anything would alter the
    // label or the slots.
    picker.picker->userSelectRow(3, 0);
    picker.picker->userSelectRow(2, 2);
    hearing = [&](const std::string&) { EXPECT_EQ(picker.view()->frame().y, 480) << "the slide-out has started"; };
    tap("cancel");
    // The function refers to this test's picker, so it is taken away before the fixture ends.
    hearing = nullptr;
    EXPECT_EQ(heard, std::vector<std::string>{"pickerCancelled"});
    EXPECT_EQ(resistor.text(), "4.7K 5%");
    EXPECT_EQ(slots, (std::array<int32_t, 4>{-1, -1, -1, -1}));
    advance(0.25);
    EXPECT_TRUE(panelsOnScreen().empty());
}

namespace {

// R1's picker on the screen, turned with the mouse as in the window.
class PickerByMouseTest : public PanelHostTest {
protected:
    // Opens the picker on `ohms` at 5 %.
    ResistorPickerController& open(float ohms)
    {
        wheels.setWindow(window.get());
        auto& picker = showPicker(ohms, 5);
        // Longer than the quarter second of the slide-in, so that the picker is in its place when
        // its rectangle is taken.
        advance(0.3);
        at = picker.picker->convertRectToRoot(picker.picker->bounds());
        return picker;
    }
    // On wheel `component`, `rows` rows below the band as the wheel's curve shows them.
    ui::Point onWheel(long component, double rows) const
    {
        // The wheel is drawn as a cylinder with half the picker's height as its radius. A row lies
        // at its distance along the curve, and the sine turns that into a height on the screen, so
        // rows further from the band are closer together.
        double radius = at.height / 2;
        double y = at.y + radius + radius * std::sin(rows * backend::Wheels::rowHeight / radius);
        // The four wheels share the width equally, and the half takes the middle of one: wheel 0
        // is at 1/8 of the width, wheel 3 at 7/8.
        return {at.x + at.width * (double(component) + 0.5) / 4, y};
    }
    void click(ui::Point point)
    {
        // Press and release at the same point and time, which makes it a click and not a drag.
        pointer.press(*window, point, clock.now());
        pointer.release(*window, point, clock.now());
    }
    // A drag up by `distance` points at 500 points a second, events 8 ms apart.
    void dragUp(ui::Point from, double distance)
    {
        // The button stays down at the end, so the caller decides whether the wheel is held or
        // released in motion.
        pointer.press(*window, from, clock.now());
        for (double moved = 0; moved < distance;) {
            advance(0.008);
            // Four points in 8 ms are 500 a second; the last step is cut to end exactly at the
            // distance.
            moved = std::min(distance, moved + 4);
            pointer.move({from.x, from.y - moved}, clock.now());
        }
    }

    // Declared before the pointer, which is constructed with it.
    backend::Wheels wheels;
    backend::Pointer pointer{wheels};
    ui::Rect at; // the picker, in window points
};

} // namespace

// Two changes meet on the integer wheel: a click that is turning it from 20 towards 24, and a new
// tolerance that replaces its list. What counts is whether the click has settled when the list
// changes.
TEST_F(PickerByMouseTest, AClickStillMovingWhenTheToleranceReloadsTheIntegersGivesWayToTheReload)
{
    struct Case {
        double pause; // between the click on the integer wheel and the scroll of the tolerance wheel
        const char* written;
    } cases[] = {
        {0.02, "20.0K 1%"}, // the reload comes first: the integer wheel stays on 20 in the new list
        {1, "24.0K 1%"},    // the click has settled on 24 first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pause);
        auto& picker = open(20000);
        ASSERT_EQ(picker.picker->titleForRow(picker.picker->selectedRowInComponent(0), 0), "20");
        // 2.2 rows below the band falls on the second row after 20.
        click(onWheel(0, 2.2));
        advance(c.pause);
        // One row up from 5% is 1%, which loads another table and with it a new list of integers.
        pointer.scroll(*window, onWheel(3, 0), 1); // up to 1%
        advance(1);
        tap("done");
        EXPECT_EQ(resistor.text(), c.written);
        // Lets the panel leave before the next case opens one.
        advance(0.3);
    }
}

TEST_F(PickerByMouseTest, DoneTakesTheRowEachMovingWheelIsHeadingFor)
{
    struct Case {
        const char* what;
        std::function<void()> turn;
        // Null where the row depends on how far the throw carries; such a case is only compared
        // with its own resting place.
        const char* written;
    } cases[] = {
        {"magnitude scrolled to M", [this] { pointer.scroll(*window, onWheel(2, 0), -1); }, "1.0M 5%"},
        {"a click on the integer two rows on", [this] { click(onWheel(0, 2.2)); }, "3.0K 5%"},
        {"a fraction wheel still held", [this] { dragUp(onWheel(1, 0), 2.2 * backend::Wheels::rowHeight); }, "1.2K 5%"},
        {"an integer wheel thrown", [this] {
             // Starts a row below the band and lets go at the point and the time of the last move,
             // so the wheel still has its speed when it is released.
             ui::Point from = onWheel(0, 1);
             dragUp(from, 60);
             pointer.release(*window, {from.x, from.y - 60}, clock.now());
         }, nullptr}, // where it comes to rest when left alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 0 is Done in mid-movement, index 1 Done three seconds later. The picker is opened
        // anew for each, so both start from 1.0K 5%.
        std::string written[2]; // Done at once, then Done once it has come to rest
        for (double wait : {0.0, 3.0}) {
            open(1000);
            c.turn();
            advance(wait);
            tap("done");
            written[wait > 0] = resistor.text();
            // The case of the held wheel never lets go by itself; this ends its drag before the
            // picker is opened again.
            pointer.release(*window, {0, 0}, clock.now());
            advance(0.3);
        }
        EXPECT_EQ(written[0], written[1]) << "the row the user saw coming";
        if (c.written)
            EXPECT_EQ(written[0], c.written);
        else
            EXPECT_NE(written[0], "1.0K 5%") << "it has moved";
    }
}
