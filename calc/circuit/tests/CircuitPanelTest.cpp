/// \file The circuit panel from its layout: its buttons and wheels set the shared settings,
/// its labels follow them, Cancel puts back those it opened with.
#include "calc/circuit/CircuitController.h"

#include <gtest/gtest.h>

namespace {

// Drives the circuit panel as a user would, through named controls and wheel rows, and checks both
// the shared settings and the labels. The fixture gives a fresh panel its settings and a listener
// before asking for its view, and each test then reads results from the same settings object the
// panel writes to. The listener counts how often the panel reports that it has finished, which
// tells closing apart from mere editing.
struct Listener : CircuitControllerDelegate {
    int done = 0;
    void circuitDone() override { ++done; }
};

class CircuitPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel->setCircuitData(data);
        panel->setDelegate(&listener);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // panel's outlets without checking the view again.
        ASSERT_NE(panel->view(), nullptr);
    }

    void tap(const char* name)
    {
        // The cast yields null both for an unknown name and for a view that is not a control, and
        // the message then names it. The assertion leaves only this helper; the calling test goes
        // on.
        auto* control = dynamic_cast<ui::Control*>(panel->view()->findViewNamed(name));
        ASSERT_NE(control, nullptr) << name;
        control->tap();
    }

    void turn(long component, long row)
    {
        // The wheel is moved first and the panel is then told by a direct call, so its handler
        // runs with the picker already on the new row. The picker takes the row before the
        // component, the reverse of this helper.
        panel->picker->selectRow(row, component, false);
        panel->pickerViewDidSelectRow(*panel->picker, row, component);
    }

    // Held by the test as well as the panel, so changes can be read directly and a second panel
    // can be opened on the same settings.
    std::shared_ptr<CircuitSharedData> data = std::make_shared<CircuitSharedData>();
    std::shared_ptr<CircuitController> panel = std::make_shared<CircuitController>();
    Listener listener;
};

} // namespace

TEST_F(CircuitPanelTest, OpensOnTheSettingsItIsGiven)
{
    EXPECT_EQ(panel->formula->text(), "Vout = Vin \u00B7 R2 / (R1 + R2)");
    EXPECT_EQ(panel->packageLimits->text(), "leaded 1/4 W: up to 250 V, 1/4 W");
    EXPECT_EQ(panel->deratingCaption->text(), "Parts run at no more than 50 % of their rating");
    // No load, 0.8 V, 1 %, 0 A, the leaded part.
    const long rows[] = {0, 3, 2, 0, 7};
    // `rows` needs one entry per wheel, in component order; a new wheel needs a new entry, or the
    // loop reads past the array. The last entry, 7, matches ratings::defaultPackage.
    for (long component = 0; component < CircuitController::wheelCount; ++component)
        EXPECT_EQ(panel->picker->selectedRowInComponent(component), rows[component]);
    EXPECT_EQ(panel->pickerViewTitleForRow(*panel->picker, 10, CircuitController::LoadWheel), "1M");
    EXPECT_EQ(panel->pickerViewAccessibilityLabelForComponent(*panel->picker, CircuitController::CurrentWheel),
              "Pin current");
}

TEST_F(CircuitPanelTest, ButtonsAndWheelsSetTheSettings)
{
    tap("mode1");
    EXPECT_EQ(data->settings.mode, DividerMode::FeedbackPin);
    EXPECT_EQ(panel->formula->text(), "Vout = Vref \u00B7 (1 + R1/R2) + Ifb \u00B7 R1");
    EXPECT_EQ(panel->currentCaption->text(), "Ifb");
    // The buttons must be checked in both regulator modes, since only the adjust pin shows them;
    // the next tap brings them back.
    EXPECT_TRUE(panel->leastCurrentButtons[0]->isHidden()) << "the feedback pin has no least current";
    tap("mode2");
    EXPECT_EQ(panel->currentCaption->text(), "Iadj");
    EXPECT_FALSE(panel->leastCurrentButtons[0]->isHidden());
    EXPECT_EQ(panel->leastCurrentCaption->text(), "Best pairs keep at least 5mA through R1");
    EXPECT_EQ(panel->leastCurrentButtons[0]->accessibilityLabel(), "No least current through R1");
    tap("leastCurrent0");
    // Zero is a choice of its own here, distinct from the 5 mA the adjust pin starts with.
    EXPECT_EQ(data->settings.leastR1Current(), 0.0f);
    EXPECT_EQ(panel->leastCurrentCaption->text(), "Best pairs keep no least current through R1");
    tap("leastCurrent1");
    EXPECT_EQ(data->settings.leastR1Current(), 3.5e-3f);
    // Returns to the 5 mA that the summary further down expects after the two other choices were
    // tried.
    tap("leastCurrent2");
    EXPECT_EQ(panel->modeButtons[2]->backgroundColor(), ui::Color::colorWithRed(0.2f, 0.42f, 0.78f, 1));
    // Comparing with an unchosen button proves that the colour marks the selection rather than
    // being common to all modes.
    EXPECT_NE(panel->modeButtons[1]->backgroundColor(), panel->modeButtons[2]->backgroundColor());

    tap("derating80");
    EXPECT_EQ(data->settings.deratingPercent, 80);
    EXPECT_EQ(panel->deratingCaption->text(), "Parts run at no more than 80 % of their rating");

    turn(CircuitController::LoadWheel, 10);
    turn(CircuitController::ReferenceWheel, 11);
    turn(CircuitController::ToleranceWheel, 6);
    turn(CircuitController::CurrentWheel, 5);
    turn(CircuitController::PackageWheel, 1);
    // The settings are compared as exact floats, so the wheel's value must be the very float
    // written here; a figure differing in its last place would fail.
    EXPECT_EQ(data->settings.load(), 1e6f);
    const Regulator regulator = data->settings.regulator();
    EXPECT_EQ(regulator.mode, DividerMode::AdjustPin);
    EXPECT_EQ(regulator.vref, 1.25f);
    EXPECT_EQ(regulator.vrefTolerance, 0.04f);
    EXPECT_EQ(regulator.pinCurrent, 50e-6f);
    EXPECT_EQ(panel->packageLimits->text(), "0603: up to 75 V, 1/10 W");
    // Depends on the mode, least current and wheel rows set above, so changing any of those steps
    // changes this text. The derating and the package are set too but do not appear in it.
    EXPECT_EQ(settingsSummary(data->settings), "Adjust pin, Vref 1.25V \u00B14%, Iadj 50\u00B5A, I(R1) at least 5mA, RL 1M");
    tap("figuresButton");
    EXPECT_TRUE(data->settings.figuresShown);
    tap("figuresButton");
    EXPECT_FALSE(data->settings.figuresShown);
    // Every edit so far reached the settings at once, yet none of them closed the panel.
    EXPECT_EQ(listener.done, 0);
}

// Since edits take effect immediately, Done has nothing left to copy, while Cancel must restore
// what was there at opening. Two panels are opened in turn on the same settings to tell that
// restored state from the defaults.
TEST_F(CircuitPanelTest, DoneKeepsAndCancelPutsBack)
{
    tap("mode1");
    turn(CircuitController::LoadWheel, 4);
    tap("done");
    EXPECT_EQ(listener.done, 1);
    EXPECT_EQ(data->settings.mode, DividerMode::FeedbackPin);
    EXPECT_EQ(data->settings.load(), 1e4f);

    // Opened again: Cancel returns to what it opened with, not to the defaults.
    auto again = std::make_shared<CircuitController>();
    again->setCircuitData(data);
    again->setDelegate(&listener);
    ASSERT_NE(again->view(), nullptr);
    // Row 4 is the 10 kΩ load chosen in the first panel, so the new one takes its wheels from the
    // shared settings.
    EXPECT_EQ(again->picker->selectedRowInComponent(CircuitController::LoadWheel), 4);
    auto* adjust = dynamic_cast<ui::Control*>(again->view()->findViewNamed("mode2"));
    ASSERT_NE(adjust, nullptr);
    adjust->tap();
    dynamic_cast<ui::Control*>(again->view()->findViewNamed("cancel"))->tap();
    // Both panels report to one listener, so 2 means that Cancel also announces the end, just as
    // Done did.
    EXPECT_EQ(listener.done, 2);
    // The feedback pin was in force when this panel opened; the adjust pin would mean the edit
    // survived, and the plain divider that the defaults were restored.
    EXPECT_EQ(data->settings.mode, DividerMode::FeedbackPin);
}
