/// \file A pair or value taken from the standard-value searches shows on the real main screen
/// exactly the figures the search gave: the searches' arithmetic is the solver's.
#include "calc/MainViewController.h"
#include "calc/StockValues.h"
#include "calc/ValueText.h"
#include "foundation/Text.h"
#include "ui/tests/UnavailableView.h"

#include <gtest/gtest.h>

using foundation::format;

namespace {

// Same three-decimal form as the labels, so search and screen are compared as printed and not
// float for float.
std::string volts(const char* form, float value) { return format(form, static_cast<double>(value)); }

// Puts a standard value into the screen as the picker would.
void pick(MainViewController& screen, int n, const stock::StockValue& value)
{
    (n == 0 ? screen.r1_value : screen.r2_value)->setText(value.text);
    // The text alone is not enough: the solver reads the ohms from the label but takes the
    // tolerance for the bounds from toleranceIndex. Here n is 0 for R1 and 1 for R2.
    screen.integerIndex[static_cast<size_t>(n)] = value.integerRow;
    screen.fractionIndex[static_cast<size_t>(n)] = value.fractionRow;
    screen.magnitudeIndex[static_cast<size_t>(n)] = value.magnitudeRow;
    screen.toleranceIndex[static_cast<size_t>(n)] = value.toleranceRow;
}

} // namespace

TEST(StockOnScreen, EveryBestPairShowsTheListsFigures)
{
    ui::registerUnavailableLayoutClass("GLView"); // the figures need no GL view
    for (int32_t toleranceRow : {0, 1}) {
        const stock::Series series = stock::Series::load(toleranceRow);
        MainViewController screen;
        ASSERT_NE(screen.view(), nullptr);
        screen.vInLabel->setText("Vin: 5V");
        screen.vOutLabel->setText("Vout: 3.3V");
        // Both voltages are read back from the label text, so the search starts from the same
        // floats as the solver.
        const float vin = myFloatValue(screen.vInLabel->text());
        const float wanted = myFloatValue(screen.vOutLabel->text());
        stock::BestPairs best = stock::bestPairs(series, {.vin = vin, .vout = wanted, .count = 40});
        // Stops the test if the search returns fewer pairs, since the loop below would then check
        // less than it claims to.
        ASSERT_EQ(best.pairs.size(), 40u);
        for (const stock::Pair& pair : best.pairs) {
            SCOPED_TRACE(pair.r1.text + " over " + pair.r2.text);
            pick(screen, 0, pair.r1);
            pick(screen, 1, pair.r2);
            // Both resistors count as given, so pickerDone() replaces the wanted 3.3V with what
            // the pair really yields.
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

TEST(StockOnScreen, ANearestValueTakenInShowsItsVout)
{
    ui::registerUnavailableLayoutClass("GLView"); // the figures need no GL view
    for (int32_t toleranceRow : {0, 1}) {
        const stock::Series series = stock::Series::load(toleranceRow);
        MainViewController screen;
        ASSERT_NE(screen.view(), nullptr);
        // Only R1's slot follows the series under test; R2 stays on the 5% row.
        screen.toleranceIndex = {toleranceRow, 1};
        screen.vInLabel->setText("Vin: 12V");
        screen.vOutLabel->setText("Vout: 7V");
        screen.r1_value->setText("R1: ?");
        screen.r2_value->setText("10K 5%");
        // R1 holds the only question mark, so it is the one computed: 10000 × 12 / 7 − 10000 =
        // 7142.857, shown as 7.143K.
        screen.pickerDone();
        ASSERT_EQ(screen.solvingFor, SolveForR1);
        ASSERT_EQ(screen.r1_value->text(), "7.143K");
        const float vin = myFloatValue(screen.vInLabel->text());
        const float wanted = myFloatValue(screen.vOutLabel->text());
        const float r2 = getResistorValue(screen.r2_value->text());
        stock::NearestValues nearest =
            stock::nearestValues(series, SolveForR1, vin, wanted, screen.r1Model()->value(), r2);
        // Either neighbour can be absent, so both are checked before the loop dereferences them.
        ASSERT_TRUE(nearest.below && nearest.above);
        for (const stock::Candidate& candidate : {*nearest.below, *nearest.above}) {
            SCOPED_TRACE(candidate.value.text);
            // A separate screen for each candidate leaves the computed R1 and the inputs on the
            // first one unchanged for the next pass.
            MainViewController taken;
            ASSERT_NE(taken.view(), nullptr);
            taken.vInLabel->setText(screen.vInLabel->text());
            taken.r2_value->setText(screen.r2_value->text());
            taken.toleranceIndex = screen.toleranceIndex;
            pick(taken, 0, candidate.value);
            // With R1 now a given value, Vout is the unknown. It moves off the wanted 7V: an R1 of
            // 7.5K, for example, would give 12 × 10 / 17.5 = 6.857V.
            taken.solvingFor = SolveForVout;
            taken.pickerDone();
            EXPECT_EQ(taken.vOutLabel->text(), volts("Vout: %.3fV", candidate.vout));
        }
    }
}
