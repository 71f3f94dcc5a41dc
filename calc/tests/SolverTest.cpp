/// \file The solver on the real main screen: which quantity it computes, the figures it writes,
/// and when it asks what to compute instead.
#include "calc/tests/ScreenTest.h"
#include "scene/ResistorModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

// The real main screen from its layout, with the panels replaced by a record of what was shown.
class WatchedScreen : public MainViewController {
public:
    // The three overrides only note the call, so a test can go through the screen's own press and
    // done methods without a panel opening. What the panel would have entered is then set on the
    // labels or data records by the test.
    void showKeypad() override { shown.push_back("keypad"); }
    void showResistorPicker() override { shown.push_back("picker"); }
    void showSolveKeypad() override { shown.push_back("selector"); }
    // In the order of the calls; back() is the panel asked for last.
    std::vector<std::string> shown;
};

// White is the colour of a given resistor value, yellow that of a computed one.
const ui::Color white = ui::Color::colorWithRed(1, 1, 1, 1);
const ui::Color yellow = ui::Color::colorWithRed(1, 1, 0, 1);

class SolverTest : public ScreenTest<WatchedScreen> {
protected:
    // The order is Vin high, Vin low, Vout high, Vout low. Comparing all four at once also catches
    // a bound written beside the wrong voltage.
    std::vector<std::string> bounds() const
    {
        return {screen.vInHi->text(), screen.vInLo->text(), screen.vOutHi->text(), screen.vOutLo->text()};
    }
};

} // namespace

TEST_F(SolverTest, AfterLoadingTheBoundsAreEmptyAndTheReadoutsHidden)
{
    EXPECT_EQ(bounds(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_TRUE(screen.currentLabel->isHidden());
    EXPECT_TRUE(screen.powerLabel->isHidden());
    EXPECT_EQ(screen.solvingFor, SolveForUnset);
    EXPECT_EQ(screen.showSolveController, 0);
    // Slot 0 belongs to R1 and slot 1 to R2. Tolerance row 1 is 5%, which agrees with the model's
    // tolerance below; row 0 is 1%.
    EXPECT_EQ(screen.magnitudeIndex, (std::array<int32_t, 2>{1, 1}));
    EXPECT_EQ(screen.toleranceIndex, (std::array<int32_t, 2>{1, 1}));
    // A question mark in a label is what marks its figure as not yet known, and solve() looks for
    // it to choose what to compute.
    for (ui::Label* value : {screen.vInLabel, screen.vOutLabel, screen.r1_value, screen.r2_value})
        EXPECT_NE(value->text().find('?'), std::string::npos) << value->name();
    // The model starts with a real resistance even though its label still shows a question mark.
    EXPECT_EQ(screen.r1Model()->value(), 1000.0f);
    EXPECT_EQ(screen.r1Model()->tolerance(), 5.0f);
}

TEST_F(SolverTest, FiguresKeepToOneLineAndOnlyTheInstructionsWrap)
{
    // A limit of 1 holds a figure to a single line; 0 sets no limit, so the instructions can wrap.
    for (ui::Label* figure : {screen.vInLabel, screen.vOutLabel, screen.r1_value, screen.r2_value, screen.vInHi,
                              screen.vInLo, screen.vOutHi, screen.vOutLo, screen.currentLabel, screen.powerLabel})
        EXPECT_EQ(figure->numberOfLines(), 1) << figure->name();
    for (ui::Label* instructions : {screen.voltageInstructions, screen.resistorInstructions})
        EXPECT_EQ(instructions->numberOfLines(), 0) << instructions->name();
}

TEST_F(SolverTest, VoutOfTwoEqualResistorsAtBothTolerances)
{
    // The bounds follow toleranceIndex, not the percentage in the label text, which stays 5% in
    // both cases. Vout is highest with R1 low and R2 high: at 5% that is 10 × 4935 / 9400 = 5.250,
    // at 1% it is 10 × 4747 / 9400 = 5.050.
    struct Case { int32_t toleranceRow; const char* hi; const char* lo; float percent; };
    const Case cases[] = {{1, "Hi: 5.250V", "Lo: 4.750V", 5.0f}, {0, "Hi: 5.050V", "Lo: 4.950V", 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hi);
        // Each case needs its own screen, because the solved quantity and the written figures stay
        // from one run to the next. view() loads the layout and has to come before the labels are
        // used.
        WatchedScreen fresh;
        fresh.view();
        fresh.toleranceIndex = {c.toleranceRow, c.toleranceRow};
        fresh.vInLabel->setText("Vin: 10V");
        fresh.vOutLabel->setText("Vout: ?");
        fresh.r1_value->setText("4.7K 5%");
        fresh.r2_value->setText("4.7K 5%");
        fresh.keypadDone();
        EXPECT_EQ(fresh.solvingFor, SolveForVout);
        EXPECT_EQ(fresh.vOutLabel->text(), "Vout: 5.000V");
        EXPECT_EQ(fresh.vOutHi->text(), c.hi);
        EXPECT_EQ(fresh.vOutLo->text(), c.lo);
        EXPECT_EQ(fresh.vInHi->text(), "");
        // 10 V over 9400 ohms is 1.064 mA, and 10 V times that current is 10.638 mW. Both use the
        // nominal values, so they are the same at either tolerance.
        EXPECT_EQ(fresh.currentLabel->text(), "Current: 1.064mA");
        EXPECT_EQ(fresh.powerLabel->text(), "Power: 10.638mW");
        EXPECT_FALSE(fresh.currentLabel->isHidden());
        EXPECT_FALSE(fresh.powerLabel->isHidden());
        EXPECT_EQ(fresh.r1Model()->value(), 4700.0f);
        EXPECT_EQ(fresh.r2Model()->tolerance(), c.percent);
    }
}

TEST_F(SolverTest, TheOneMarkedLabelNamesTheQuantityAndTwoMarksComputeNothing)
{
    // Exactly one question mark names the unknown. With none, Vout is computed over whatever it
    // held; with two there is one equation for two unknowns, so the choice stays unset.
    struct Case { const char* vin; const char* vout; const char* r1; const char* r2; int32_t solving; };
    const Case cases[] = {
        {"Vin: 10V", "Vout: 3V", "1K 5%", "1K 5%", SolveForVout}, // nothing marked: Vout, whatever it held
        {"Vin: ?", "Vout: 5V", "1K 5%", "1K 5%", SolveForVin},
        {"Vin: 10V", "Vout: 5V", "?", "1K 5%", SolveForR1},
        {"Vin: 10V", "Vout: 5V", "1K 5%", "?", SolveForR2},
        {"Vin: ?", "Vout: ?", "1K 5%", "1K 5%", SolveForUnset},
        {"Vin: 10V", "Vout: ?", "?", "1K 5%", SolveForUnset},
        {"Vin: 10V", "Vout: ?", "1K 5%", "?", SolveForUnset},
        {"Vin: 10V", "Vout: 5V", "?", "?", SolveForUnset},
        {"Vin: ?", "Vout: 5V", "?", "1K 5%", SolveForUnset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vin) + " " + c.vout + " " + c.r1 + " " + c.r2);
        WatchedScreen fresh;
        fresh.view();
        fresh.vInLabel->setText(c.vin);
        fresh.vOutLabel->setText(c.vout);
        fresh.r1_value->setText(c.r1);
        fresh.r2_value->setText(c.r2);
        // Called directly, so the run does not pass through the done step that can bring up the
        // selector instead of computing.
        fresh.solve();
        EXPECT_EQ(fresh.solvingFor, c.solving);
        // The readouts are hidden after loading and must remain so when nothing was computed.
        if (c.solving == SolveForUnset) {
            EXPECT_TRUE(fresh.currentLabel->isHidden());
            EXPECT_TRUE(fresh.powerLabel->isHidden());
        }
    }
}

TEST_F(SolverTest, VinWithItsBoundsFromVoutAndTheResistors)
{
    given("Vin: ?", "Vout: 5V", "4.7K 5%", "4.7K 5%");
    screen.solve();
    EXPECT_EQ(screen.vInLabel->text(), "Vin: 10.000V");
    // Highest with R1 high and R2 low: 5 / (4465 / 9400) = 10.526; lowest: 5 / (4935 / 9400) = 9.524.
    EXPECT_EQ(screen.vInHi->text(), "Hi: 10.526V");
    EXPECT_EQ(screen.vInLo->text(), "Lo: 9.524V");
    // Vout was given here, so it gets no bounds; only the computed voltage has them.
    EXPECT_EQ(screen.vOutHi->text(), "");
    EXPECT_EQ(screen.currentLabel->text(), "Current: 1.064mA");
}

TEST_F(SolverTest, AComputedResistorIsYellowWithNoBoundsAndTheNextRunTurnsItWhite)
{
    // R1 = 1000 × 12 / 3 − 1000 = 3000. The current is then 12 V / 4000 ohms = 3 mA, and the power
    // 12 V × 3 mA = 36 mW.
    given("Vin: 12V", "Vout: 3V", "?", "1K 5%");
    screen.solve();
    EXPECT_EQ(screen.solvingFor, SolveForR1);
    EXPECT_EQ(screen.r1_value->text(), "3.000K");
    EXPECT_EQ(screen.r1_value->textColor(), yellow);
    EXPECT_EQ(screen.r2_value->textColor(), white);
    EXPECT_EQ(screen.r1Model()->value(), 3000.0f);
    EXPECT_EQ(bounds(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(screen.currentLabel->text(), "Current: 3.000mA");
    EXPECT_EQ(screen.powerLabel->text(), "Power: 36.000mW");

    // Without this the choice would stay at R1. The run reads the 3.000K just written as a given
    // value: R2 = 3000 × 3 / (12 − 3) = 1000.
    screen.solvingFor = SolveForR2;
    screen.solve();
    EXPECT_EQ(screen.r1_value->textColor(), white);
    EXPECT_EQ(screen.r2_value->text(), "1.000K");
    EXPECT_EQ(screen.r2_value->textColor(), yellow);
}

TEST_F(SolverTest, ImpossibleFiguresAreFormattedNotRejected)
{
    // R1 = 1000 × 5 / 10 − 1000 = −500, which is too small in size for the K form.
    given("Vin: 5V", "Vout: 10V", "?", "1K 5%");
    screen.solve();
    EXPECT_EQ(screen.r1_value->text(), "-500.000"); // Vout above Vin: a negative R1, plain form
    EXPECT_EQ(screen.r1_value->textColor(), yellow);

    // No voltage is left across R1, so R2 is a division by zero and becomes infinity, printed in
    // the M form. R1 has to be given again because its label still holds the negative result,
    // which would turn the sign of the infinity.
    screen.solvingFor = SolveForR2;
    screen.vOutLabel->setText("Vout: 5V");
    screen.r1_value->setText("1K 5%");
    screen.solve();
    EXPECT_EQ(screen.r2_value->text(), "infM"); // Vin equal to Vout
    EXPECT_EQ(screen.r2Model()->value(), INFINITY);
}

TEST_F(SolverTest, TheSpinIsOnOnlyForVoutFromExactly2354Volts)
{
    given("Vin: 2354V", "Vout: ?", "1K 5%", "1K 5%");
    screen.solve();
    EXPECT_EQ(screen.Get_Spin_Resistors(), 1);
    screen.solvingFor = SolveForVin;
    screen.solve();
    EXPECT_EQ(screen.Get_Spin_Resistors(), 1); // other cases leave it alone
    screen.solvingFor = SolveForVout;
    // Floats near 2354 lie about 0.00024 apart, so 2354.001 is a different number and the exact
    // comparison fails. This Vout run then writes 0 over the 1 left from before.
    screen.vInLabel->setText("Vin: 2354.001V");
    screen.solve();
    EXPECT_EQ(screen.Get_Spin_Resistors(), 0);
}

// Pressing the solved field raises a flag but still opens the keypad. The next keypadDone() uses
// the flag up: it shows the selector and computes nothing. The calculation waits for
// solveControllerDone(), which takes the choice from solveData.
TEST_F(SolverTest, EditingTheSolvedQuantityAsksWhatToSolveForInstead)
{
    given("Vin: 10V", "Vout: ?", "4.7K 5%", "4.7K 5%");
    screen.keypadDone();
    ASSERT_EQ(screen.solvingFor, SolveForVout);
    screen.VinPressed(nullptr); // not the solved quantity: no flag
    EXPECT_EQ(screen.showSolveController, 0);
    screen.VoutPressed(nullptr);
    EXPECT_EQ(screen.showSolveController, 1);
    EXPECT_EQ(screen.shown, (std::vector<std::string>{"keypad", "keypad"}));

    // Set by hand, to show that keypadDone() turns the resistors white even on the path that does
    // not solve.
    screen.r1_value->setTextColor(yellow);
    screen.vOutLabel->setText("Vout: 4V");
    screen.keypadDone();
    EXPECT_EQ(screen.shown.back(), "selector");
    EXPECT_EQ(screen.showSolveController, 0);
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 4V"); // nothing computed
    EXPECT_EQ(screen.vOutHi->text(), "Hi: 5.250V");
    EXPECT_EQ(screen.r1_value->textColor(), white);

    // Stands for the tap in the selector, which is only recorded here and never opens.
    screen.solveData->setSolveForAttribute(SolveForR1);
    screen.solveControllerDone();
    EXPECT_EQ(screen.solvingFor, SolveForR1);
    EXPECT_EQ(screen.r1_value->text(), "7.050K"); // 4700 × (10 / 4) − 4700
    EXPECT_EQ(screen.r1_value->textColor(), yellow);
}

TEST_F(SolverTest, TheFieldActionsAimTheRecordsAndEmptyTheInstructions)
{
    // Unlike the 1000 set at loading, 3300 shows that the record takes its value from R2's model.
    screen.r2Model()->setValue(3300);
    screen.r2Pressed(nullptr);
    EXPECT_EQ(screen.resistorInstructions->text(), "");
    EXPECT_NE(screen.voltageInstructions->text(), "");
    // The record points at the screen's own label, so what is entered through it lands there
    // directly.
    EXPECT_EQ(screen.resistorData->resistorLabel(), screen.r2_value);
    EXPECT_EQ(screen.resistorData->resistorName(), "R2");
    EXPECT_EQ(screen.resistorData->get_Value(), 3300.0f);
    EXPECT_EQ(screen.resistorData->get_Tolerance(), 5.0f);
    // The record writes through to the screen's array, into the slot of the resistor it was last
    // aimed at.
    screen.resistorData->setTolerance(0);
    EXPECT_EQ(screen.toleranceIndex, (std::array<int32_t, 2>{1, 0})); // R1's slots untouched

    screen.VoutPressed(nullptr);
    EXPECT_EQ(screen.voltageInstructions->text(), "");
    EXPECT_EQ(screen.keypadData->voltage(), screen.vOutLabel);
    EXPECT_EQ(screen.keypadData->voltageName(), "Vout");
    EXPECT_EQ(screen.shown, (std::vector<std::string>{"picker", "keypad"}));
}
