/// \file The divider in its circuit on the real main screen: the figures follow the circuit
/// panel's settings, the circuit strip shows what they add, and a change of them is undoable.
#include "calc/tests/ScreenTest.h"

#include <gtest/gtest.h>

namespace {

class CircuitOnScreenTest : public ScreenTest<> {
protected:
    // Opens the circuit panel, sets what `change` sets, and leaves it with Done.
    template <class Change>
    void setCircuit(Change change)
    {
        screen.circuitPressed(nullptr);
        auto* panel = dynamic_cast<CircuitController*>(screen.circuitController.get());
        ASSERT_NE(panel, nullptr);
        change(screen.circuitData->settings);
        panel->DonePressed(nullptr);
    }

    std::string shown(const ui::Label* label) const { return label->isHidden() ? "" : label->text(); }

    const CircuitStrip& strip() const { return screen.circuitStrip(); }
};

TEST_F(CircuitOnScreenTest, AtTheDefaultsTheStripShowsNothing)
{
    given("Vin: 5V", "Vout: ?", "4.7K 5%", "9.1K 5%");
    screen.keypadDone();
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 3.297V");
    for (const ui::Label* label : {strip().circuitSentence, strip().impedanceLabel, strip().loadChangeLabel,
                                   strip().spreadLabel, strip().r1RatingLabel, strip().r2RatingLabel})
        EXPECT_TRUE(label->isHidden()) << label->name();
    EXPECT_FALSE(screen.partsStrip().r1PowerLabel->isHidden());
}

TEST_F(CircuitOnScreenTest, ALoadOnTheTapMovesEveryFigureAndIsTakenBack)
{
    given("Vin: 5V", "Vout: ?", "4.7K 5%", "9.1K 5%");
    screen.keypadDone();
    setCircuit([](CircuitSettings& settings) { settings.loadRow = 10; }); // 1M
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 3.287V");
    EXPECT_EQ(screen.vOutHi->text(), "Hi: 3.397V");
    EXPECT_EQ(screen.vOutLo->text(), "Lo: 3.173V");
    // What Vin drives: R1 over R2‖RL.
    EXPECT_EQ(screen.currentLabel->text(), "Current: 364.486\u00B5A");
    EXPECT_EQ(shown(strip().loadChangeLabel), "RL 1.000M\u03A9: Vout -0.3090%");
    EXPECT_EQ(shown(strip().impedanceLabel), "Zout 3.099k\u03A9, with RL 3.090k\u03A9");
    EXPECT_EQ(shown(strip().spreadLabel), "99.7 % of builds: 3.181V to 3.393V");
    // The rated powers take the plain ones' place.
    EXPECT_EQ(shown(strip().r1RatingLabel), "R1 \u2264 676.4\u00B5W: 1/20 W, 1.827V (Vin held)");
    EXPECT_TRUE(screen.partsStrip().r1PowerLabel->isHidden());
    EXPECT_EQ(screen.copiedText(), "Vin: 5V\nR1: 4.7K 5%\nR2: 9.1K 5%\nVout: 3.287V\nHi: 3.397V\nLo: 3.173V\n"
                                   "Current: 364.486\u00B5A\nPower: 1.822mW\nCircuit: Divider, RL 1M\n"
                                   "Zout 3.099k\u03A9, with RL 3.090k\u03A9\nRL 1.000M\u03A9: Vout -0.3090%\n"
                                   "99.7 % of builds: 3.181V to 3.393V\n"
                                   "R1 \u2264 676.4\u00B5W: 1/20 W, 1.827V (Vin held)\n"
                                   "R2 \u2264 1.250mW: 1/20 W, 3.397V (Vin held)\n");

    // R2 computed for the wanted Vout with the load beside it.
    given("Vin: 5V", "Vout: 3.3V", "4.7K 5%", "?");
    screen.solvingFor = SolveForUnset;
    screen.keypadDone();
    EXPECT_EQ(screen.r2_value->text(), "9.208K");

    screen.undo();
    screen.undo();
    EXPECT_EQ(screen.circuitData->settings.loadRow, 0u);
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 3.297V");
    EXPECT_TRUE(strip().loadChangeLabel->isHidden());
}

TEST_F(CircuitOnScreenTest, CancelOnThePanelIsNoInput)
{
    given("Vin: 5V", "Vout: ?", "4.7K 5%", "9.1K 5%");
    screen.keypadDone();
    setCircuit([](CircuitSettings& settings) { settings.loadRow = 10; });
    screen.circuitPressed(nullptr);
    auto* panel = dynamic_cast<CircuitController*>(screen.circuitController.get());
    ASSERT_NE(panel, nullptr);
    screen.circuitData->settings.loadRow = 3;
    panel->CancelPressed(nullptr);
    EXPECT_EQ(screen.circuitData->settings.loadRow, 10u);
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 3.287V");
    screen.undo(); // the load's input, not the cancelled panel
    EXPECT_EQ(screen.circuitData->settings.loadRow, 0u);
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 3.297V");
}

TEST_F(CircuitOnScreenTest, AFeedbackPinHoldsItsReference)
{
    // Vin plays no part: with it still "?", the output is what is computed.
    given("Vin: ?", "Vout: ?", "4.7K 5%", "10K 5%");
    setCircuit([](CircuitSettings& settings) {
        settings.mode = DividerMode::FeedbackPin;
        settings.referenceRow = 13; // 3.3 V
        settings.toleranceRow = 0;  // exact
    });
    ASSERT_EQ(screen.solvingFor, SolveForVout);
    // As the plain divider computes Vin from Vout = 3.3 V.
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 4.851V");
    EXPECT_EQ(screen.vOutHi->text(), "Hi: 5.014V");
    EXPECT_EQ(screen.vOutLo->text(), "Lo: 4.703V");
    EXPECT_EQ(shown(strip().r1RatingLabel), "R1 \u2264 595.5\u00B5W: 1/20 W, 1.714V (Vref held)");
    EXPECT_EQ(shown(strip().loadChangeLabel), "");
    EXPECT_TRUE(screen.partsStrip().r1PowerLabel->isHidden());

    // R2 for a wanted output below Vref: the sentence, in the instructions' place.
    given("Vin: ?", "Vout: 2.5V", "4.7K 5%", "?");
    screen.solvingFor = SolveForR2;
    screen.keypadDone();
    EXPECT_EQ(shown(strip().circuitSentence), "The output must be above Vref (3.300V) for a regulator");
    EXPECT_TRUE(screen.voltageInstructions->isHidden());
}

TEST_F(CircuitOnScreenTest, AnAdjustPinComputesR2ForTheWantedOutput)
{
    given("Vin: ?", "Vout: 5V", "240 1%", "?");
    setCircuit([](CircuitSettings& settings) {
        settings.mode = DividerMode::AdjustPin;
        settings.referenceRow = 11; // 1.25 V
        settings.currentRow = 5;    // 50 µA
    });
    ASSERT_EQ(screen.solvingFor, SolveForR2);
    EXPECT_EQ(screen.r2_value->text(), "713.154"); // (5 − 1.25) / (1.25 / 240 + 50 µA)
    EXPECT_EQ(shown(strip().circuitSentence), "");
    // The standard values beside it, of R2's 5 %, give the regulator's output: 1.25·(1 + 680/240)
    // + 50 µA·680 and 1.25·(1 + 750/240) + 50 µA·750, by hand.
    const PartsStrip& parts = screen.partsStrip();
    EXPECT_EQ(shown(parts.nearestBelowValue) + " " + shown(parts.nearestBelowFigures), "680 5% 4.826V  -3.487%");
    EXPECT_EQ(shown(parts.nearestAboveValue) + " " + shown(parts.nearestAboveFigures), "750 5% 5.194V  +3.875%");
    screen.nearestPressed(parts.nearestAbove);
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 5.194V");
    EXPECT_EQ(shown(screen.wantedLabel), "wanted 5.000V: +3.875%");
}

TEST_F(CircuitOnScreenTest, BestPairsOfAnAdjustPinKeepItsLeastCurrentThroughR1)
{
    given("Vin: ?", "Vout: 5V", "?", "?");
    setCircuit([](CircuitSettings& settings) {
        settings.mode = DividerMode::AdjustPin;
        settings.referenceRow = 11; // 1.25 V
        settings.currentRow = 5;    // 50 µA
        settings.leastCurrentRow = 3; // 10 mA: R1 at most 125 Ω
    });
    // With R1 that small, no pair of the panel's first range, 1K to 1M, comes near 5 V.
    screen.pairsPressed(nullptr);
    auto* narrow = dynamic_cast<BestPairsController*>(screen.bestPairsController.get());
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->note->text(), "No two 5% values within the range come within 50% of the wanted Vout with at "
                                    "least 10.00mA through R1 (R1 at most 125.0\u03A9)");
    narrow->CancelPressed(nullptr);
    screen.pairsData->lowestRow = 1; // from 10 Ω
    screen.pairsPressed(nullptr);
    auto* panel = dynamic_cast<BestPairsController*>(screen.bestPairsController.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->request->text(), "Vref: 1.250V   Vout: 5.000V   I(R1) \u2265 10.00mA");
    const auto& pairs = panel->bestPairs().pairs;
    ASSERT_EQ(pairs.size(), BestPairsController::rowCount);
    for (const parts::Pair& pair : pairs)
        EXPECT_LE(pair.r1.ohms, 125.0f) << pair.r1.text;
    // The row taken in gives the main screen exactly the figures it showed.
    const parts::Pair first = pairs[0];
    panel->pairPressed(panel->rows[0].control);
    EXPECT_EQ(screen.r1_value->text(), first.r1.text);
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: " + panel->rows[0].vout->text());
    EXPECT_EQ(screen.vOutHi->text(), panel->rows[0].hi->text());
    EXPECT_EQ(screen.vOutLo->text(), panel->rows[0].lo->text());
    // The least current is a setting of the circuit, taken back with it.
    screen.undo();
    screen.undo();
    EXPECT_EQ(screen.circuitData->settings.leastCurrentRow, 2u);
}

} // namespace

namespace {

class PairsSentenceTest : public CircuitOnScreenTest {};

} // namespace

TEST_F(PairsSentenceTest, BestPairsSayWhichFigureIsMissing)
{
    struct Case { const char *vin, *vout, *note; };
    const Case cases[] = {
        {"Vin: ?", "Vout: 3.3V", "Best pairs need Vin"},
        {"Vin: 5V", "Vout: ?", "Best pairs need the wanted Vout"},
        {"Vin: ?", "Vout: ?", "Best pairs need Vin and the wanted Vout"},
        {"Vin: 3V", "Vout: 5V", "Vout must be below Vin for a divider"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vin) + " " + c.vout);
        given(c.vin, c.vout, "?", "?");
        BestPairsController& panel = openPairs();
        EXPECT_EQ(panel.note->text(), c.note);
        EXPECT_FALSE(panel.note->isHidden());
        EXPECT_TRUE(panel.bestPairs().pairs.empty());
    }
}

TEST_F(PairsSentenceTest, SmallVoltagesKeepFourDigitsAndARegulatorNeedsOnlyItsOutput)
{
    given("Vin: 0.05V", "Vout: 0.012345V", "?", "?");
    BestPairsController& panel = openPairs();
    EXPECT_EQ(panel.request->text(), "Vin: 50.00mV   Vout: 12.35mV");
    ASSERT_FALSE(panel.bestPairs().pairs.empty());
    EXPECT_EQ(panel.rows[0].vout->text().substr(panel.rows[0].vout->text().size() - 2), "mV");

    given("Vin: ?", "Vout: 3.3V", "?", "?");
    screen.circuitData->settings.mode = DividerMode::FeedbackPin;
    BestPairsController& feedback = openPairs();
    EXPECT_EQ(feedback.request->text(), "Vref: 800.0mV   Vout: 3.300V");
    EXPECT_EQ(feedback.note->text(), "");
    EXPECT_EQ(feedback.bestPairs().pairs.size(), BestPairsController::rowCount);

    given("Vin: ?", "Vout: 1V", "?", "?");
    screen.circuitData->settings.mode = DividerMode::AdjustPin;
    screen.circuitData->settings.referenceRow = 11; // 1.25 V
    EXPECT_EQ(openPairs().note->text(), "The output must be above Vref (1.250V) for a regulator");
}
