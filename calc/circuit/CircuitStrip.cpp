/// \file The circuit strip: the figures of the divider in its circuit, on the main screen.
#include "calc/circuit/CircuitStrip.h"

#include "calc/circuit/CircuitText.h"

#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

// Writes the figures of a computed divider or regulator into the strip's labels. show puts up the
// problem sentence and the regulator's summary first, and goes on to impedance, load change,
// spread and ratings only when both resistors are usable. It reveals the labels it fills but hides
// none, so clear has to run first where figures from an earlier result must go.
const ui::Color readout = ui::Color::colorWithRed(0.62f, 0.66f, 0.72f, 1);
const ui::Color warning = ui::Color::colorWithRed(1, 0.7f, 0.35f, 1);

// Sets the colour each time, so a label that last showed a warning returns to the normal colour.
void showText(ui::Label& label, const std::string& text, const ui::Color& color = readout)
{
    label.setText(text);
    label.setTextColor(color);
    label.setHidden(false);
}

// A NaN fails the first comparison, so it is refused along with zero, negative and infinite
// values.
bool usable(float ohms) { return ohms > 0 && std::isfinite(ohms); }

// "R1 ≤ 595.5µW: 1/20 W, 1.714V (Vref held)", the rating at the panel's derating; in warning
// colour, naming the package, where the voltage passes the package's working voltage.
void showRating(ui::Label& label, const char* name, const ratings::Stress& stress, const char* held,
                const CircuitSettings& settings)
{
    const ratings::Package& package = settings.package();
    const bool over = ratings::exceedsWorkingVoltage(stress.volts, package);
    showText(label,
             std::string(name) + " \u2264 " + readableWatts(stress.watts) + ": " +
                 ratings::ratingNeededText(stress.watts, settings.deratingPercent) + ", " + readableVolts(stress.volts) +
                 (over ? " > " + std::string(package.name) : "") + " (" + held + " held)",
             over ? warning : readout);
}

} // namespace

// Hands out the addresses of the pointer members, so that whoever holds the list can fill them in.
// The addresses hold only while this strip stays where it is.
CircuitStrip::Outlets CircuitStrip::labelOutlets()
{
    return {{"circuitSentence", &circuitSentence}, {"impedanceLabel", &impedanceLabel},
            {"loadChangeLabel", &loadChangeLabel}, {"regulatorLabel", &regulatorLabel}, {"spreadLabel", &spreadLabel},
            {"r1RatingLabel", &r1RatingLabel},     {"r2RatingLabel", &r2RatingLabel}};
}

bool CircuitStrip::showsFigures(const CircuitSettings& settings)
{
    return settings.figuresShown || settings.hasLoad() || settings.mode != DividerMode::Divider;
}

void CircuitStrip::clear()
{
    for (ui::Label* label :
         {circuitSentence, impedanceLabel, loadChangeLabel, regulatorLabel, spreadLabel, r1RatingLabel, r2RatingLabel})
        label->setHidden(true);
}

bool CircuitStrip::show(const CircuitSettings& settings, const ComputedDivider& d)
{
    if (!showsFigures(settings))
        return false;
    const bool regulating = settings.mode != DividerMode::Divider;
    const Regulator regulator = settings.regulator();
    const float rl = settings.load();
    const std::optional<std::string> sentence = regulating
                                                    ? regulatorProblem(regulator, d.computed, d.vout, d.r1, d.r2)
                                                    : loadProblem(d.computed, d.vin, d.vout, d.r1, rl);
    // Shown before the resistors are checked, because a circuit that cannot be solved can leave a
    // negative or infinite resistor, and the early return below would then swallow the
    // explanation.
    if (sentence)
        showText(*circuitSentence, *sentence, warning);
    if (regulating)
        showText(*regulatorLabel, regulatorSummary(settings));

    if (!usable(d.r1) || !usable(d.r2))
        return sentence.has_value();
    // For 10K and 10K this is 5K; a load of 10K brings the second figure down to about 3.33K.
    std::string impedance = "Zout " + readableOhms(sourceImpedance(d.r1, d.r2, noLoad));
    if (!regulating && settings.hasLoad())
        impedance += ", with RL " + readableOhms(sourceImpedance(d.r1, d.r2, rl));
    // An adjust-pin regulator's minimum load must come from R1 alone when nothing else draws.
    if (settings.mode == DividerMode::AdjustPin)
        impedance += ", I(R1) " + readableAmperes(currentThroughR1(regulator, d.r1, d.r2));
    showText(*impedanceLabel, impedance);
    // With R1, R2 and RL all 10K the change is about -33.3 %: 10 V in gives 3.33 V instead of 5 V.
    if (!regulating && settings.hasLoad())
        showText(*loadChangeLabel, "RL " + readableOhms(rl) + ": Vout " + readablePercent(loadChangePercent(d.r1, d.r2, rl)));

    // A spread belongs to a voltage that was computed. When a resistor was solved for, the
    // voltages are inputs, and for a regulator only Vout can be the result.
    const bool voltageComputed = d.computed == SolveForVout || (!regulating && d.computed == SolveForVin);
    if (voltageComputed) {
        const Spread spread = regulating ? regulatorSpread(regulator, d.r1, d.r2, d.t1, d.t2)
                                         : dividerSpread(d.computed == SolveForVin ? d.vin : d.vout, d.r1, d.r2, rl, d.t1, d.t2);
        showText(*spreadLabel, "99.7 % of builds: " + readableVolts(spread.lo) + " to " + readableVolts(spread.hi));
    }

    // The load enters only the divider's stress. The result may be empty, and then both rating
    // labels are left untouched.
    const auto stress = regulating ? ratings::regulatorStress(regulator, d.r1, d.t1, d.r2, d.t2)
                                   : ratings::dividerStress(d.vin, d.r1, d.t1, d.r2, d.t2, rl);
    if (stress) {
        // Names the voltage taken as fixed while the stress is worked out, which showRating prints
        // beside the figures.
        const char* held = regulating ? "Vref" : "Vin";
        showRating(*r1RatingLabel, "R1", stress->r1, held, settings);
        showRating(*r2RatingLabel, "R2", stress->r2, held, settings);
    }
    // Tells the caller whether a problem sentence is on show, even when the other figures were
    // written as well.
    return sentence.has_value();
}
