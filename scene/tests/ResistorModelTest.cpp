/// \file Colour bands of the resistor model, read back as colour names.
#include "ColourNames.h"
#include "scene/ResistorModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Bands 1 to 5, then the body, as one line of names.
std::string shown(const ResistorModel& model)
{
    // Every name brings its own trailing space, so the last band runs straight into "on"; one
    // string comparison then covers five bands and the body.
    std::string text;
    for (int band = 1; band <= 5; ++band)
        text += colourName(model.bandColour(band)) + " ";
    return text + "on " + colourName(model.bodyColour());
}

} // namespace

TEST(ResistorModel, NewModelShowsOneKilohmAtFivePercent)
{
    const ResistorModel model(1, 290, -2895);
    EXPECT_EQ(model.value(), 1000.0f);
    EXPECT_EQ(model.tolerance(), 5.0f);
    // Brown 1, black 0, red x100 give 10 x 100 = 1000 ohms, and gold is 5 %. Band 5 has the body's
    // beige, so it can't be seen.
    EXPECT_EQ(shown(model), "brown black red gold beige on beige");
    EXPECT_EQ(colourName(model.leadColour()), "leadgrey");
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(model.position(), (ResistorModel::Vector{1, 290, -2895}));
    EXPECT_EQ(model.rotation(), (ResistorModel::Vector{0, 0, 0}));
}

// At 5 % the bands are two digits, multiplier, tolerance and a hidden fifth; at 1 % they are three
// digits, multiplier and tolerance. So 10 MΩ is 10 x 10^6 (blue) in the first layout and 100 x
// 10^5 (green) in the second.
TEST(ResistorModel, ValueAndToleranceGiveTheColourCode)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        bool fivePercent;
        // Also what value() must return afterwards, even in the rows whose bands don't follow it.
        float ohms;
        // A x0.001 multiplier takes the body's colour: 0.47 ohms at 1 % is 470 x 0.001, so band 4
        // is lightblue on lightblue.
        const char* expected;
    };
    // Each case starts from a new model (1 kΩ at 5 %), sets the tolerance, then the value.
    const Case cases[] = {
        {"4.7k 5%", true, 4700, "yellow violet red gold beige on beige"},
        {"1R 5%", true, 1, "brown black gold gold beige on beige"},
        {"10M 5%", true, 10e6f, "brown black blue gold beige on beige"},
        {"10M 1%", false, 10e6f, "brown black black green brown on lightblue"},
        {"47.5R 1%", false, 47.5f, "yellow violet green gold brown on lightblue"},
        {"4.75R 5%: third digit dropped", true, 4.75f, "yellow violet gold gold beige on beige"},
        {"0.47R 5%", true, 0.47f, "yellow violet silver gold beige on beige"},
        {"0.47R 1%", false, 0.47f, "yellow violet black lightblue brown on lightblue"},
        {"0.047R 5%: x0.001 hides", true, 0.047f, "yellow violet beige gold beige on beige"},
        {"0.047R 1%: leading black", false, 0.047f, "black yellow violet lightblue brown on lightblue"},
        {"0R 5%", true, 0, "black black beige gold beige on beige"},
        {"0R 1%", false, 0, "black black black lightblue brown on lightblue"},
        {"-0R is zero ohms", true, -0.0f, "black black beige gold beige on beige"},
        {"999.9R 5%: cut, not rounded", true, 999.9f, "white white brown gold beige on beige"},
        {"0.99999988R prints as 1.000000", true, 0.99999988f, "brown black gold gold beige on beige"},
        {"99.9M 1%: largest shown", false, 99.9e6f, "white white white green brown on lightblue"},
        // Too large, negative, infinite or not a number: the bands keep showing 1 kΩ.
        {"99999999 is 1e8 as a float", true, 99999999.0f, "brown black red gold beige on beige"},
        {"150M 5%", true, 150e6f, "brown black red gold beige on beige"},
        {"150M 1%", false, 150e6f, "brown black red gold brown on lightblue"},
        {"-4.7k", true, -4700, "brown black red gold beige on beige"},
        {"-4.7k 1%", false, -4700, "brown black red gold brown on lightblue"},
        {"-0.5", true, -0.5f, "brown black red gold beige on beige"},
        {"+inf", true, inf, "brown black red gold beige on beige"},
        {"-inf", false, -inf, "brown black red gold brown on lightblue"},
        {"nan", true, nan, "brown black red gold beige on beige"},
        {"-nan", false, -nan, "brown black red gold brown on lightblue"},
        {"largest float", true, std::numeric_limits<float>::max(), "brown black red gold beige on beige"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResistorModel model(0, 0, 0);
        // This goes first because setValue lays out the digits for the tolerance in force. Where
        // the value can't be shown, only this call's changes appear: brown in band 5 and a
        // lightblue body.
        model.setToleranceBand(c.fivePercent);
        model.setValue(c.ohms);
        EXPECT_EQ(shown(model), c.expected);
        EXPECT_EQ(model.tolerance(), c.fivePercent ? 5.0f : 1.0f);
        // NaN is unequal even to itself, so EXPECT_EQ would fail on a correctly stored one.
        if (std::isnan(c.ohms))
            EXPECT_TRUE(std::isnan(model.value()));
        else
            EXPECT_EQ(model.value(), c.ohms);
        EXPECT_EQ(colourName(model.leadColour()), "leadgrey");
    }
}

TEST(ResistorModel, SwitchingToOnePercentKeepsBandFourUntilTheNextValue)
{
    ResistorModel model(0, 0, 0);
    model.setToleranceBand(false);
    // Band 4 still holds the gold of the 5 % layout, so for now the colours misread as 102 x 0.1 =
    // 10.2 ohms, while value() stays at 1000.
    EXPECT_EQ(shown(model), "brown black red gold brown on lightblue");
    EXPECT_EQ(model.value(), 1000.0f);
    // Setting the same number again is enough to redo the digits: 1000 is now 100 x 10, brown
    // black black brown.
    model.setValue(1000);
    EXPECT_EQ(shown(model), "brown black black brown brown on lightblue");
}

TEST(ResistorModel, SwitchingToFivePercentHidesBandFiveAtOnceAndKeepsTheDigits)
{
    ResistorModel model(0, 0, 0);
    model.setToleranceBand(false);
    model.setValue(10e6f);
    model.setToleranceBand(true);
    // Band 3 is still the third digit of 100 x 10^5, black, and now sits in the multiplier's
    // place, reading 10 x 1 ohms until the next setValue.
    EXPECT_EQ(shown(model), "brown black black gold beige on beige");
    EXPECT_EQ(model.tolerance(), 5.0f);
    model.setValue(10e6f);
    EXPECT_EQ(shown(model), "brown black blue gold beige on beige");
}

// IEC 60062: three digits and the tolerance in band 5 at 2 % and finer; two digits and the
// tolerance in band 4 at 5 % and coarser, with none at 20 %.
TEST(ResistorModel, EveryToleranceHasItsDigitsAndItsBand)
{
    struct Case { float percent; const char* shown; };
    const Case cases[] = {
        {0.1f, "yellow violet black brown violet on lightblue"},
        {0.25f, "yellow violet black brown blue on lightblue"},
        {0.5f, "yellow violet black brown green on lightblue"},
        {1, "yellow violet black brown brown on lightblue"},
        {2, "yellow violet black brown red on lightblue"},
        {5, "yellow violet red gold beige on beige"},
        {10, "yellow violet red silver beige on beige"},
        {20, "yellow violet red beige beige on beige"},
        {3, "yellow violet red beige beige on beige"}, // no colour of its own: no tolerance band
    };
    // 4700 ohms is 470 x 10 with three digits and 47 x 100 with two, so band 3 shows which layout
    // was chosen: black or red.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        ResistorModel model(0, 0, 0);
        model.setTolerance(c.percent);
        model.setValue(4700);
        EXPECT_EQ(shown(model), c.shown);
        // The percentage is kept as given, even 3, which no band shows.
        EXPECT_EQ(model.tolerance(), c.percent);
    }
}

TEST(ResistorModel, BandOutsideOneToFiveIsAnError)
{
    const ResistorModel model(0, 0, 0);
    // Bands count from 1, so 0 is as invalid as 6; an exception of another type would fail the
    // test too.
    EXPECT_THROW(model.bandColour(0), std::out_of_range);
    EXPECT_THROW(model.bandColour(6), std::out_of_range);
}
