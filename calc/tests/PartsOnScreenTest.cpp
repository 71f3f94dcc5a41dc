/// \file The standard parts on the real main screen: a pair or value taken from the searches shows
/// exactly the figures the search gave (the searches' arithmetic is the solver's), the
/// best-pairs panel and the nearest values take theirs in as picks, and every calculation shows
/// the worst-case power and, for inputs no divider can meet, a sentence.
#include "calc/parts/BestPairsController.h"
#include "calc/MainViewController.h"
#include "calc/parts/Parts.h"
#include "calc/ValueText.h"
#include "foundation/Text.h"
#include "calc/tests/ScreenTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using foundation::format;

namespace {

std::string volts(const char* form, float value) { return format(form, static_cast<double>(value)); }

// Puts a standard value into the screen as the picker would.
void pick(MainViewController& screen, int n, const parts::Part& value)
{
    (n == 0 ? screen.r1_value : screen.r2_value)->setText(value.text);
    screen.integerIndex[static_cast<size_t>(n)] = value.integerRow;
    screen.fractionIndex[static_cast<size_t>(n)] = value.fractionRow;
    screen.magnitudeIndex[static_cast<size_t>(n)] = value.magnitudeRow;
    screen.toleranceIndex[static_cast<size_t>(n)] = value.toleranceRow;
}

} // namespace

TEST(PartsOnScreen, EveryBestPairShowsTheListsFigures)
{
    ui::registerUnavailableLayoutClass("GLView"); // the figures need no GL view
    for (int32_t toleranceRow : {0, 1}) {
        const parts::Series series = parts::Series::load(toleranceRow);
        MainViewController screen;
        ASSERT_NE(screen.view(), nullptr);
        screen.vInLabel->setText("Vin: 5V");
        screen.vOutLabel->setText("Vout: 3.3V");
        const float vin = myFloatValue(screen.vInLabel->text());
        const float wanted = myFloatValue(screen.vOutLabel->text());
        parts::BestPairs best = parts::bestPairs(series, {.vin = vin, .vout = wanted, .count = 40});
        ASSERT_EQ(best.pairs.size(), 40u);
        for (const parts::Pair& pair : best.pairs) {
            SCOPED_TRACE(pair.r1.text + " over " + pair.r2.text);
            pick(screen, 0, pair.r1);
            pick(screen, 1, pair.r2);
            screen.solvingFor = SolveForVout;
            screen.pickerDone();
            EXPECT_EQ(screen.vOutLabel->text(), volts("Vout: %.3fV", pair.vout));
            EXPECT_EQ(screen.vOutHi->text(), volts("Hi: %.3fV", pair.hi));
            EXPECT_EQ(screen.vOutLo->text(), volts("Lo: %.3fV", pair.lo));
            EXPECT_EQ(screen.currentLabel->text(), currentText(vin, pair.r1.ohms, pair.r2.ohms));
            screen.vOutLabel->setText("Vout: 3.3V"); // the wanted Vout again for the next pair
        }
    }
}

TEST(PartsOnScreen, ANearestValueTakenInShowsItsVout)
{
    ui::registerUnavailableLayoutClass("GLView"); // the figures need no GL view
    for (int32_t toleranceRow : {0, 1}) {
        const parts::Series series = parts::Series::load(toleranceRow);
        MainViewController screen;
        ASSERT_NE(screen.view(), nullptr);
        screen.toleranceIndex = {toleranceRow, 1};
        screen.vInLabel->setText("Vin: 12V");
        screen.vOutLabel->setText("Vout: 7V");
        screen.r1_value->setText("R1: ?");
        screen.r2_value->setText("10K 5%");
        screen.pickerDone();
        ASSERT_EQ(screen.solvingFor, SolveForR1);
        ASSERT_EQ(screen.r1_value->text(), "7.143K");
        const float vin = myFloatValue(screen.vInLabel->text());
        const float wanted = myFloatValue(screen.vOutLabel->text());
        const float r2 = getResistorValue(screen.r2_value->text());
        parts::NearestValues nearest =
            parts::nearestValues(series, SolveForR1, {vin}, wanted, screen.r1Model()->value(), r2);
        ASSERT_TRUE(nearest.below && nearest.above);
        for (const parts::Candidate& candidate : {*nearest.below, *nearest.above}) {
            SCOPED_TRACE(candidate.value.text);
            MainViewController taken;
            ASSERT_NE(taken.view(), nullptr);
            taken.vInLabel->setText(screen.vInLabel->text());
            taken.r2_value->setText(screen.r2_value->text());
            taken.toleranceIndex = screen.toleranceIndex;
            pick(taken, 0, candidate.value);
            taken.solvingFor = SolveForVout;
            taken.pickerDone();
            EXPECT_EQ(taken.vOutLabel->text(), volts("Vout: %.3fV", candidate.vout));
        }
    }
}

namespace {

const ui::Color white = ui::Color::colorWithRed(1, 1, 1, 1);
const ui::Color warning = ui::Color::colorWithRed(1, 0.7f, 0.35f, 1);

class PartsOnScreenTest : public ScreenTest<> {
protected:
    // The figures given, then a picker's Done as after the last of them.
    void given(const char* vin, const char* vout, const char* r1, const char* r2)
    {
        ScreenTest::given(vin, vout, r1, r2);
        screen.solvingFor = SolveForUnset;
        screen.pickerDone();
    }
};

} // namespace

// Each row's texts, taken in, are the main screen's own: what the list showed is what one gets.
TEST_F(PartsOnScreenTest, APairTakenFromThePanelShowsTheFiguresItsRowShowed)
{
    for (long seriesRow : {0L, 1L}) {
        for (size_t index = 0; index < BestPairsController::rowCount; ++index) {
            SCOPED_TRACE(foundation::format("series row %ld, list row %zu", seriesRow, index + 1));
            screen.vInLabel->setText("Vin: 5V");
            screen.vOutLabel->setText("Vout: 3.3V");
            screen.pairsData->seriesRow = seriesRow;
            BestPairsController& panel = openPairs();
            const BestPairsController::Row& row = panel.rows[index];
            ASSERT_FALSE(row.control->isHidden());
            const std::vector<std::string> shown = {row.r1->text(), row.r2->text(), row.vout->text(),
                                                    row.hi->text(),  row.lo->text(), row.current->text()};
            row.control->tap();
            EXPECT_EQ(screen.solvingFor, SolveForVout);
            EXPECT_EQ(shown, (std::vector<std::string>{screen.r1_value->text(), screen.r2_value->text(),
                                                       screen.vOutLabel->text().substr(6), screen.vOutHi->text(),
                                                       screen.vOutLo->text(), screen.currentLabel->text().substr(9)}));
            EXPECT_EQ(screen.r1_value->textColor(), white);
            EXPECT_EQ(screen.r1Model()->value(), panel.bestPairs().pairs[index].r1.ohms);
            const parts::Pair& pair = panel.bestPairs().pairs[index];
            EXPECT_EQ((std::array{screen.integerIndex[1], screen.fractionIndex[1], screen.magnitudeIndex[1], screen.toleranceIndex[1]}),
                      (std::array{pair.r2.integerRow, pair.r2.fractionRow, pair.r2.magnitudeRow, pair.r2.toleranceRow}));
        }
    }
}

// 5 V to 3.3 V over E24: the first choice, 4.7K over 9.1K, gives 3.297 V, -0.088 %.
TEST_F(PartsOnScreenTest, TheWantedVoutIsKeptAfterAPartIsTakenIn)
{
    screen.vInLabel->setText("Vin: 5V");
    screen.vOutLabel->setText("Vout: 3.3V");
    EXPECT_TRUE(screen.wantedLabel->isHidden());
    openPairs().rows[0].control->tap();
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 3.297V");
    EXPECT_FALSE(screen.wantedLabel->isHidden());
    EXPECT_EQ(screen.wantedLabel->text(), "wanted 3.300V: -0.088%");
    EXPECT_NE(screen.copiedText().find("Vout: 3.297V\nHi: 3.408V\nLo: 3.183V\n"), std::string::npos);
    EXPECT_NE(screen.copiedText().find("\nwanted 3.300V: -0.088%\n"), std::string::npos);

    // Opened again, the panel searches for what was wanted, not for what the pair gave.
    BestPairsController& again = openPairs();
    EXPECT_EQ(again.request->text(), "Vin: 5.000V   Vout: 3.300V");
    EXPECT_EQ(again.rows[0].error->text(), "-0.088%");
    again.rows[1].control->tap(); // 6.2K over 12K
    EXPECT_EQ(screen.wantedLabel->text(), "wanted 3.300V: -0.100%");

    // Ctrl+Z takes it back with the rest: the first pair, then the figures before it.
    screen.undo();
    EXPECT_EQ(screen.wantedLabel->text(), "wanted 3.300V: -0.088%");
    screen.undo();
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 3.3V");
    EXPECT_TRUE(screen.wantedLabel->isHidden());

    // Another quantity to compute starts from it: R1 = 9.1K x 5 / 3.3 - 9.1K = 4.688K.
    openPairs().rows[0].control->tap();
    screen.solveData->setSolveForAttribute(SolveForR1);
    screen.solveControllerDone();
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 3.3V");
    EXPECT_EQ(screen.r1_value->text(), "4.688K");
    EXPECT_TRUE(screen.wantedLabel->isHidden()) << "Vout is given again";

    // A Vout given anew is what is wanted from then on.
    openPairs().rows[0].control->tap();
    screen.vOutLabel->setText("Vout: 6V");
    EXPECT_EQ(openPairs().note->text(), "Vout must be below Vin for a divider");
}

TEST_F(PartsOnScreenTest, ATypedRangeOrLimitTakesThePlaceOfTheWheels)
{
    screen.vInLabel->setText("Vin: 5V");
    screen.vOutLabel->setText("Vout: 3.3V");
    BestPairsController& panel = openPairs();
    auto type = [&](const char* text) {
        panel.rangeField->clear();
        for (const char* at = text; *at; ++at)
            panel.rangeField->insertText(std::string(1, *at));
    };
    struct Case { const char* typed; float lowest, highest; };
    // 5 V at 1 mA: 5 kohm at least, one decade up; at 10 mW, 25 / 0.01 = 2.5 kohm.
    const Case cases[] = {{"20k to 200k", 20000, 200000}, {"1mA", 5000, 50000}, {"10mW", 2500, 25000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(c.typed);
        ASSERT_EQ(panel.bestPairs().pairs.size(), BestPairsController::rowCount);
        for (const parts::Pair& pair : panel.bestPairs().pairs) {
            EXPECT_GE(pair.r1.ohms + pair.r2.ohms, c.lowest);
            EXPECT_LE(pair.r1.ohms + pair.r2.ohms, c.highest);
        }
        EXPECT_FALSE(panel.rows[0].control->isHidden());
    }
    type("20k to 2x");
    EXPECT_TRUE(panel.rows[0].control->isHidden());
    EXPECT_EQ(panel.note->text(), "Not a range: \u201C2x\u201D: \u201Cx\u201D is not a multiplier: use R, k or M");
    EXPECT_NE(panel.rangeField->textColor(), ui::Color::colorWithRed(1, 1, 1, 1));
    type("");
    EXPECT_EQ(panel.rows[0].r1->text(), "4.7K 5%") << "blank: the wheels' 1 k\u03A9 to 1 M\u03A9 again";
    type("1mA");
    panel.CancelPressed(nullptr);
    EXPECT_EQ(openPairs().rangeField->text(), "1mA") << "kept for the next opening, as the wheels are";
}

TEST_F(PartsOnScreenTest, ThePanelSearchesOnOpeningAndOnEachTurnAndCancelTakesNothing)
{
    screen.vInLabel->setText("Vin: 5V");
    screen.vOutLabel->setText("Vout: 3.3V");
    screen.r1_value->setText("1K 5%");
    BestPairsController& panel = openPairs();
    EXPECT_EQ(panel.request->text(), "Vin: 5.000V   Vout: 3.300V");
    // 470 over 910 comes first, shown at the decade nearest the middle of the range, 31.6 k\u03A9.
    EXPECT_EQ(panel.rows[0].r1->text(), "4.7K 5%") << "E24, R1 + R2 from 1 k\u03A9 to 1 M\u03A9";
    EXPECT_EQ(panel.rows[0].control->accessibilityLabel(),
              "1: R1 4.7K 5%, R2 9.1K 5%, 3.297V -0.088%, Hi: 3.408V, Lo: 3.183V, 362.319\u00B5A")
        << "a screen reader hears the row's key and which value is which";
    EXPECT_EQ((std::array{panel.picker->accessibilityLabelForComponent(0), panel.picker->accessibilityLabelForComponent(1),
                          panel.picker->accessibilityLabelForComponent(2)}),
              (std::array<std::string, 3>{"Series", "R1 + R2 from", "R1 + R2 to"}))
        << "the wheels named as their captions say";
    panel.picker->userSelectRow(1, 0);
    EXPECT_EQ(panel.rows[0].r1->text(), "8.25K 1%") << "E96 + E24";
    panel.picker->userSelectRow(4, 1);
    EXPECT_EQ(panel.rows[0].r1->text(), "82.5K 1%") << "from 10 k\u03A9: the middle is 100 k\u03A9";
    panel.picker->userSelectRow(3, 2);
    EXPECT_TRUE(panel.rows[0].control->isHidden()) << "to 1 k\u03A9: an empty range";
    EXPECT_FALSE(panel.note->isHidden());
    EXPECT_EQ(panel.note->text(), "The range of R1 + R2 is empty: its lowest end is above its highest");

    panel.CancelPressed(nullptr);
    EXPECT_EQ(screen.r1_value->text(), "1K 5%");
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 3.3V") << "nothing is computed";
    // The wheels are kept for the next opening.
    BestPairsController& again = openPairs();
    EXPECT_EQ(again.picker->selectedRowInComponent(0), 1);
    EXPECT_TRUE(again.rows[0].control->isHidden());
}

TEST_F(PartsOnScreenTest, ANearestValueTakenInIsAPickAndVoutIsComputedWithItsBounds)
{
    given("Vin: 12V", "Vout: 7V", "R1: ?", "10K 5%");
    ASSERT_EQ(screen.r1_value->text(), "7.143K");
    EXPECT_EQ(screen.partsStrip().nearestCaption->text(), "Standard R1, 5%:");
    // 7.143K lies between E24's 6.8K and 7.5K: 12 V x 10 / 16.8 = 7.143 V (+2.041 %), 12 x 10 / 17.5 = 6.857 V;
    // with 7.5K, Hi is 12 x 10.5 / (7.125 + 10.5) = 7.149 V and Lo 12 x 9.5 / (7.875 + 9.5) = 6.561 V.
    EXPECT_EQ(screen.partsStrip().nearestBelowValue->text(), "6.8K 5%");
    EXPECT_EQ(screen.partsStrip().nearestBelowFigures->text(), "7.143V  +2.041%");
    EXPECT_EQ(screen.partsStrip().nearestAboveValue->text(), "7.5K 5%");
    EXPECT_EQ(screen.partsStrip().nearestAboveFigures->text(), "6.857V  -2.041%");
    screen.partsStrip().nearestAbove->tap();
    EXPECT_EQ(screen.solvingFor, SolveForVout);
    EXPECT_EQ(screen.r1_value->text(), "7.5K 5%");
    EXPECT_EQ(screen.r1_value->textColor(), white);
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 6.857V");
    EXPECT_EQ(screen.vOutHi->text(), "Hi: 7.149V");
    EXPECT_EQ(screen.vOutLo->text(), "Lo: 6.561V");
    EXPECT_EQ(screen.r1Model()->value(), 7500);
    EXPECT_TRUE(screen.partsStrip().nearestAbove->isHidden()) << "no resistor is computed now";

    // A computed value that is no resistor gets the note instead.
    given("Vin: 12V", "Vout: 13V", "R1: ?", "10K 1%");
    EXPECT_TRUE(screen.partsStrip().nearestBelow->isHidden());
    EXPECT_EQ(screen.partsStrip().nearestNote->text(), "R1 would have to be negative: no standard value applies");
}

// Hand-worked: each resistor takes the most with the other at its lower edge and itself as near
// that as its own edges allow. 12 V over 100 and 100 at 5 %: (12 / 190)^2 x 95 = 378.947 mW.
TEST_F(PartsOnScreenTest, EveryCalculationShowsTheWorstCasePowerWithTheRatingItNeeds)
{
    const ui::Color readout = ui::Color::colorWithRed(0.62f, 0.66f, 0.72f, 1);
    struct Case { const char *vin, *vout, *r1, *r2, *r1Power, *r2Power; bool warns; };
    const Case cases[] = {
        {"Vin: 12V", "Vout: ?", "100 5%", "100 5%", "R1 \u2264 378.947mW, needs 1/2 W", "R2 \u2264 378.947mW, needs 1/2 W", true},
        // 10 V over 4.7K and 4.7K: (10 / 8930)^2 x 4465 = 5.599 mW.
        {"Vin: ?", "Vout: 5V", "4.7K 5%", "4.7K 5%", "R1 \u2264 5.599mW", "R2 \u2264 5.599mW", false},
        // 24 V over 47 and 100 at 5 %: R1 (24 / 144.35)^2 x 49.35 = 1.364 W, R2 (24 / 139.65)^2 x 95 = 2.806 W.
        {"Vin: 24V", "Vout: ?", "47 5%", "100 5%", "R1 \u2264 1.364W, needs above 1/2 W", "R2 \u2264 2.806W, needs above 1/2 W", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vin) + " " + c.vout + " " + c.r1 + " " + c.r2);
        given(c.vin, c.vout, c.r1, c.r2);
        EXPECT_FALSE(screen.partsStrip().r1PowerLabel->isHidden());
        EXPECT_EQ(screen.partsStrip().r1PowerLabel->text(), c.r1Power);
        EXPECT_EQ(screen.partsStrip().r2PowerLabel->text(), c.r2Power);
        EXPECT_EQ(screen.partsStrip().r1PowerLabel->textColor(), c.warns ? warning : readout);
    }
    given("Vin: 12V", "Vout: ?", "?", "100 5%");
    EXPECT_TRUE(screen.partsStrip().r1PowerLabel->isHidden()) << "an R1 of 0 \u03A9 is no divider to rate";
}

// Hand-worked, R1 10.2K at 0.1 % and R2 10K at 10 % from 10 V: Hi 10 x 11 / (10.1898 + 11) = 5.191 V,
// Lo 10 x 9 / (10.2102 + 9) = 4.685 V; R1 takes the most with R2 at 9K and itself at 10.1898K,
// (10 / 19189.8)^2 x 10189.8 = 2.767 mW; R2 at 10.1898K, (10 / 20379.6)^2 x 10189.8 = 2.453 mW.
TEST_F(PartsOnScreenTest, EachResistorCountsWithItsOwnTolerance)
{
    screen.toleranceIndex = {2, 6}; // 0.1 %, 10 %
    given("Vin: 10V", "Vout: ?", "10.2K 0.1%", "10K 10%");
    EXPECT_EQ(screen.vOutLabel->text(), "Vout: 4.950V");
    EXPECT_EQ(screen.vOutHi->text(), "Hi: 5.191V");
    EXPECT_EQ(screen.vOutLo->text(), "Lo: 4.685V");
    EXPECT_EQ(screen.partsStrip().r1PowerLabel->text(), "R1 \u2264 2.767mW");
    EXPECT_EQ(screen.partsStrip().r2PowerLabel->text(), "R2 \u2264 2.453mW");
    EXPECT_EQ(screen.r1Model()->tolerance(), 0.1f);
    EXPECT_EQ(screen.r2Model()->tolerance(), 10.0f);

    // A computed R1 at 2 % is offered E48 and E24: 10K x 5 / 3.3 - 10K = 5.152K lies between 5.11K and 5.36K.
    screen.toleranceIndex = {5, 5};
    given("Vin: 5V", "Vout: 3.3V", "R1: ?", "10.0K 2%");
    EXPECT_EQ(screen.partsStrip().nearestCaption->text(), "Standard R1, 2%:");
    EXPECT_EQ(screen.partsStrip().nearestBelowValue->text(), "5.11K 2%");
    EXPECT_EQ(screen.partsStrip().nearestAboveValue->text(), "5.36K 2%");
}

TEST_F(PartsOnScreenTest, InputsNoDividerCanMeetGetASentenceAndKeepTheirFigure)
{
    ASSERT_EQ(screen.voltageInstructions->text(), "Tap Vin or Vout to type a voltage.");
    given("Vin: 5V", "Vout: 10V", "R1: ?", "4.7K 5%");
    EXPECT_EQ(screen.r1_value->text(), "-2350.000") << "the figure stays as it is";
    EXPECT_FALSE(screen.partsStrip().dividerSentence->isHidden());
    EXPECT_EQ(screen.partsStrip().dividerSentence->text(), "Vout must be below Vin for a divider");
    EXPECT_TRUE(screen.voltageInstructions->isHidden()) << "the sentence stands in its place";

    given("Vin: 5V", "Vout: 5V", "4.7K 5%", "R2: ?");
    EXPECT_EQ(screen.r2_value->text(), resistanceText(INFINITY));
    EXPECT_EQ(screen.partsStrip().dividerSentence->text(), "Vout must be below Vin for a divider");

    // Beside the sentence, no current, power or worst-case power worked out from the impossible
    // divider (R1 -97.778 gave 40.909mA and 204.545mW); the note says why no standard value.
    given("Vin: 5V", "Vout: 9V", "R1: ?", "220 5%");
    EXPECT_EQ(screen.partsStrip().dividerSentence->text(), "Vout must be below Vin for a divider");
    for (ui::View* view : std::initializer_list<ui::View*>{screen.currentLabel, screen.powerLabel,
                                                           screen.partsStrip().r1PowerLabel, screen.partsStrip().r2PowerLabel,
                                                           screen.partsStrip().nearestBelow})
        EXPECT_TRUE(view->isHidden()) << view->name();
    EXPECT_FALSE(screen.partsStrip().nearestNote->isHidden());

    given("Vin: 5V", "Vout: 2.5V", "R1: ?", "4.7K 5%");
    EXPECT_TRUE(screen.partsStrip().dividerSentence->isHidden());
    EXPECT_FALSE(screen.currentLabel->isHidden());
    EXPECT_FALSE(screen.powerLabel->isHidden());
    EXPECT_FALSE(screen.partsStrip().r1PowerLabel->isHidden());
    EXPECT_FALSE(screen.voltageInstructions->isHidden());
    EXPECT_EQ(screen.voltageInstructions->text(), "Tap Vin or Vout to type a voltage.") << "untouched";
}
