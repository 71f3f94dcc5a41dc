/// \file The circuit strip: what it shows after a calculation for the settings, and that it shows
/// nothing at the defaults.
#include "calc/circuit/CircuitStrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CircuitStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto [name, outlet] : strip.labelOutlets()) {
            labels.push_back(std::make_shared<ui::Label>());
            *outlet = labels.back().get();
        }
        strip.clear();
    }

    // Shown texts, "" for a hidden label.
    std::string shown(const ui::Label* label) const { return label->isHidden() ? "" : label->text(); }

    CircuitStrip strip;
    std::vector<std::shared_ptr<ui::Label>> labels;
};

// 5 V over 4.7K / 9.1K, both 5 %: Vout computed.
const ComputedDivider fiveVolts{SolveForVout, 5, 3.2971015f, 4700, 9100, 0.05f, 0.05f};

} // namespace

TEST_F(CircuitStripTest, NothingAtTheDefaults)
{
    EXPECT_FALSE(strip.show(CircuitSettings{}, fiveVolts));
    for (auto& label : labels)
        EXPECT_TRUE(label->isHidden()) << label->text();
    // A derating or a package alone does not bring the figures either.
    CircuitSettings margin;
    margin.deratingPercent = 80;
    margin.packageRow = 1;
    strip.show(margin, fiveVolts);
    for (auto& label : labels)
        EXPECT_TRUE(label->isHidden()) << label->text();
}

TEST_F(CircuitStripTest, ALoadOnTheTap)
{
    CircuitSettings settings;
    settings.loadRow = 10; // 1M
    const ComputedDivider loaded{SolveForVout, 5, 3.2869143f, 4700, 9100, 0.05f, 0.05f};
    EXPECT_FALSE(strip.show(settings, loaded));
    EXPECT_EQ(shown(strip.impedanceLabel), "Zout 3.099k\u03A9, with RL 3.090k\u03A9");
    EXPECT_EQ(shown(strip.loadChangeLabel), "RL 1.000M\u03A9: Vout -0.3090%");
    EXPECT_EQ(shown(strip.spreadLabel), "99.7 % of builds: 3.181V to 3.393V");
    EXPECT_EQ(shown(strip.r1RatingLabel), "R1 \u2264 676.4\u00B5W: 1/20 W, 1.827V (Vin held)");
    EXPECT_EQ(shown(strip.r2RatingLabel), "R2 \u2264 1.250mW: 1/20 W, 3.397V (Vin held)");
    EXPECT_EQ(shown(strip.circuitSentence), "");
}

TEST_F(CircuitStripTest, TheFiguresAskedForWithoutALoad)
{
    CircuitSettings settings;
    settings.figuresShown = true;
    settings.deratingPercent = 100;
    settings.packageRow = 0; // 0402, 50 V
    const ComputedDivider mains{SolveForVout, 230, 115, 1000000, 1000000, 0.01f, 0.01f};
    strip.show(settings, mains); // R1 at 990K over 990K: 230² / (4 · 990K)
    EXPECT_EQ(shown(strip.impedanceLabel), "Zout 500.0k\u03A9");
    EXPECT_EQ(shown(strip.loadChangeLabel), "");
    EXPECT_EQ(shown(strip.r1RatingLabel), "R1 \u2264 13.36mW: 1/20 W, 116.2V > 0402 (Vin held)");
    EXPECT_EQ(strip.r1RatingLabel->textColor(), ui::Color::colorWithRed(1, 0.7f, 0.35f, 1));
    // A computed resistor has no spread.
    strip.clear();
    strip.show(settings, {SolveForR2, 230, 115, 1000000, 1000000, 0.01f, 0.01f});
    EXPECT_EQ(shown(strip.spreadLabel), "");
    EXPECT_NE(shown(strip.impedanceLabel), "");
}

TEST_F(CircuitStripTest, ARegulatorHoldsItsReference)
{
    CircuitSettings settings;
    settings.mode = DividerMode::FeedbackPin;
    settings.referenceRow = 13; // 3.3 V
    settings.toleranceRow = 0;  // exact
    strip.show(settings, {SolveForVout, 0, 4.851f, 4700, 10000, 0.05f, 0.05f});
    EXPECT_EQ(shown(strip.r1RatingLabel), "R1 \u2264 595.5\u00B5W: 1/20 W, 1.714V (Vref held)");
    EXPECT_EQ(shown(strip.loadChangeLabel), "");
    EXPECT_EQ(shown(strip.regulatorLabel), "Vref 3.3V \u00B10%, Ifb 0");
    EXPECT_EQ(shown(strip.impedanceLabel), "Zout 3.197k\u03A9");

    // The adjust pin: the current through R1 is the regulator's load when nothing else draws.
    strip.clear();
    settings.mode = DividerMode::AdjustPin;
    settings.referenceRow = 11; // 1.25 V
    strip.show(settings, {SolveForVout, 0, 5.036f, 240, 720, 0.01f, 0.01f});
    EXPECT_EQ(shown(strip.impedanceLabel), "Zout 180.0\u03A9, I(R1) 5.208mA");
    EXPECT_EQ(shown(strip.regulatorLabel), "Vref 1.25V \u00B10%, Iadj 0");
    settings.mode = DividerMode::FeedbackPin;
    settings.referenceRow = 13;

    // Vref above the wanted output: the sentence says so.
    strip.clear();
    EXPECT_TRUE(strip.show(settings, {SolveForR2, 0, 2.5f, 4700, -1, 0.05f, 0.05f}));
    EXPECT_EQ(shown(strip.circuitSentence), "The output must be above Vref (3.300V) for a regulator");
    EXPECT_EQ(shown(strip.impedanceLabel), "") << "no figures for a negative R2";
}
