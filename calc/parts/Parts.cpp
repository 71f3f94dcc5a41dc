/// \file The standard-value series, the values nearest a computed resistor, and the best pairs.
#include "calc/parts/Parts.h"

#include "calc/parts/DividerLimits.h"
#include "calc/circuit/CircuitText.h"
#include "calc/ValueText.h"
#include "foundation/Text.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <queue>
#include <set>
#include <tuple>
#include <utility>

namespace parts {

Series Series::load(int32_t toleranceRow)
{
    std::array<panels::ValueTable, 3> tables;
    for (int32_t magnitudeRow = 0; magnitudeRow < 3; ++magnitudeRow)
        tables[static_cast<size_t>(magnitudeRow)] = panels::loadValueTable(panels::rowRule(magnitudeRow, toleranceRow));
    return Series(tables, toleranceRow);
}

Series::Series(const std::array<panels::ValueTable, 3>& tables, int32_t toleranceRow)
    : toleranceRow_(toleranceRow)
{
    for (int32_t magnitudeRow = 0; magnitudeRow < 3; ++magnitudeRow) {
        const auto& table = tables[static_cast<size_t>(magnitudeRow)];
        for (size_t i = 0; i < table.integerList.size(); ++i) {
            const auto& fractions = table.fractionList(table.integerList[i]);
            for (size_t j = 0; j < fractions.size(); ++j) {
                std::string text = panels::valueText(table.integerList[i], fractions[j], magnitudeRow, toleranceRow_);
                float ohms = getResistorValue(text);
                values_.push_back({std::move(text), ohms, static_cast<int32_t>(i), static_cast<int32_t>(j),
                                   magnitudeRow, toleranceRow_});
            }
        }
    }
    std::stable_sort(values_.begin(), values_.end(),
                     [](const Part& a, const Part& b) { return a.ohms < b.ohms; });
    for (const auto& value : values_)
        ohms_.push_back(value.ohms);
}

float Series::tolerance() const { return toleranceFraction(toleranceRow_); }

const char* Series::toleranceText() const { return panels::toleranceRowAt(toleranceRow_).title; }

float errorPercent(float vout, float wanted) { return (vout - wanted) / wanted * 100.0f; }

std::string errorText(float percent) { return foundation::format("%+.3f%%", static_cast<double>(percent)); }

float Setting::vout(float r1, float r2) const
{
    return regulator ? nominalRegulatorOutput(*regulator, r1, r2) : nominalVout(vin, r1, r2);
}

NearestValues nearestValues(const Series& series, SolveFor computed, const Setting& setting, float wantedVout, float r1,
                            float r2)
{
    assert(computed == SolveForR1 || computed == SolveForR2);
    const float value = computed == SolveForR1 ? r1 : r2;
    const auto& ohms = series.ohms();
    NearestValues nearest;
    if (auto why = noStandardValueNote(computed == SolveForR1 ? "R1" : "R2", value)) {
        nearest.note = *why;
    } else if (ohms.empty()) {
        nearest.note = foundation::format("No %s values are loaded", series.toleranceText());
    } else if (value < ohms.front()) {
        nearest.note = resistanceText(value) + " is below the smallest standard value, " + series.values().front().text;
    } else if (value > ohms.back()) {
        nearest.note = resistanceText(value) + " is above the largest standard value, " + series.values().back().text;
    }
    if (!nearest.note.empty())
        return nearest;

    auto candidate = [&](size_t index) {
        const Part& standard = series.values()[index];
        float vout = computed == SolveForR1 ? setting.vout(standard.ohms, r2) : setting.vout(r1, standard.ohms);
        return Candidate{standard, vout, errorPercent(vout, wantedVout)};
    };
    size_t above = static_cast<size_t>(std::lower_bound(ohms.begin(), ohms.end(), value) - ohms.begin());
    nearest.above = candidate(above);
    nearest.below = candidate(ohms[above] == value ? above : above - 1);
    return nearest;
}

namespace {

// The R1s of one R2 taken outward from the wanted Vout, one direction each: their errors only
// grow, so merging the heads of all such runs gives every pair in order of error.
struct Run {
    float absError;
    int32_t r2;
    int32_t steps; // away from the exact ratio: 0 for the first R1 on either side
    int32_t r1;
    int32_t direction; // -1 towards smaller R1s (Vout above the wanted one), +1 towards larger
    int32_t end;       // the R1 index just past the run in its direction
};

// Ranks `a` after `b`: the order of the priority queue, best on top.
bool ranksAfter(const Run& a, const Run& b)
{
    if (a.absError != b.absError)
        return a.absError > b.absError;
    if (a.r2 != b.r2)
        return a.r2 > b.r2;
    if (a.steps != b.steps)
        return a.steps > b.steps;
    return a.r1 > b.r1;
}

// A value as three significant digits and its power of ten: 4.7K is 470 and 3.
std::pair<long, int> digitsAndDecade(float ohms)
{
    int decade = static_cast<int>(std::floor(std::log10(double(ohms))));
    long digits = std::lround(double(ohms) / std::pow(10.0, decade - 2));
    if (digits >= 1000) { // log10 fell just short of a power of ten
        digits = std::lround(digits / 10.0);
        ++decade;
    }
    return {digits, decade};
}

// The index of the value `ohms` stands for in `values`, to within float rounding; -1 for none.
int32_t indexOf(const std::vector<float>& values, double ohms)
{
    auto at = std::lower_bound(values.begin(), values.end(), ohms * (1 - 1e-6));
    return at != values.end() && *at <= ohms * (1 + 1e-6) ? static_cast<int32_t>(at - values.begin()) : -1;
}

// Of the pair (r1, r2) and its decades up and down with both ends in the series, R1 + R2 in the
// range and R1 at most `highestR1`, the one whose sum lies nearest the range's middle on a
// logarithmic scale.
std::pair<int32_t, int32_t> decadeNearestMiddle(const std::vector<float>& ohms, int32_t r1, int32_t r2,
                                                const PairRequest& request, int32_t highestR1)
{
    const double middle = 0.5 * (std::log10(double(request.lowestSum)) + std::log10(double(request.highestSum)));
    std::pair<int32_t, int32_t> best{r1, r2};
    double bestDistance = INFINITY;
    for (int shift = -12; shift <= 12; ++shift) {
        const double scale = std::pow(10.0, shift);
        const int32_t a = indexOf(ohms, double(ohms[size_t(r1)]) * scale);
        const int32_t b = indexOf(ohms, double(ohms[size_t(r2)]) * scale);
        if (a < 0 || b < 0 || a > highestR1)
            continue;
        const float sum = ohms[size_t(a)] + ohms[size_t(b)]; // the solver's own sum, as the search's
        if (sum < request.lowestSum || sum > request.highestSum)
            continue;
        const double distance = std::fabs(std::log10(double(sum)) - middle);
        if (distance < bestDistance) { // shifts run upwards: of two as near, the smaller stays
            best = {a, b};
            bestDistance = distance;
        }
    }
    return best;
}

// Why no pair can be searched for, or nothing.
std::optional<std::string> requestProblem(const PairRequest& request)
{
    // A regulator's checks for a computed resistor whose partner, not chosen yet, adds no pin
    // current's share.
    auto problem = request.regulator ? regulatorProblem(*request.regulator, SolveForR1, request.vout, 0, 0)
                                     : voltagesProblem(request.vin, request.vout);
    if (problem)
        return problem;
    if (!(request.lowestSum <= request.highestSum))
        return "The range of R1 + R2 is empty: its lowest end is above its highest";
    return std::nullopt;
}

} // namespace

BestPairs bestPairs(const Series& series, const PairRequest& request)
{
    BestPairs best;
    if (auto problem = requestProblem(request)) {
        best.note = *problem;
        return best;
    }

    const auto& ohms = series.ohms();
    const Setting setting{request.vin, request.regulator};
    const float wanted = request.vout;
    const bool rising = request.regulator && request.regulator->mode == DividerMode::FeedbackPin;
    auto absErrorOf = [&](int32_t r1, int32_t r2) {
        return std::fabs(errorPercent(setting.vout(ohms[static_cast<size_t>(r1)], ohms[static_cast<size_t>(r2)]), wanted));
    };
    // The adjust pin's least current through R1 bounds R1 from above, whatever R2: the R1s end at r1End.
    const bool limited = request.regulator && request.regulator->mode == DividerMode::AdjustPin && request.leastR1Current > 0;
    const auto r1End = std::partition_point(ohms.begin(), ohms.end(), [&](float r1) {
        return !limited || currentThroughR1(*request.regulator, r1, 0) >= request.leastR1Current;
    });
    // What the notes add where the least current leaves few R1s.
    auto limitText = [&]() -> std::string {
        if (!limited)
            return "";
        return " with at least " + readableAmperes(request.leastR1Current) + " through R1 (R1 at most " +
               readableOhms(request.regulator->vref / request.leastR1Current) + ")";
    };

    std::vector<Run> heads;
    for (size_t r2 = 0; r2 < ohms.size() && ohms[r2] < request.highestSum; ++r2) {
        const float r2Ohms = ohms[r2];
        // The R1s that keep R1 + R2, in the solver's own sum, within the range.
        auto first = std::partition_point(ohms.begin(), r1End,
                                          [&](float r1) { return r1 + r2Ohms < request.lowestSum; });
        auto last = std::partition_point(first, r1End,
                                         [&](float r1) { return r1 + r2Ohms <= request.highestSum; });
        // The first R1 whose Vout is not on the starting side of the wanted one: not above it
        // where Vout falls with R1, not below it where it rises.
        auto split = std::partition_point(first, last, [&](float r1) {
            const float vout = setting.vout(r1, r2Ohms);
            return rising ? vout < wanted : vout > wanted;
        });
        const auto r2Index = static_cast<int32_t>(r2);
        const auto firstIndex = static_cast<int32_t>(first - ohms.begin());
        const auto lastIndex = static_cast<int32_t>(last - ohms.begin());
        const auto splitIndex = static_cast<int32_t>(split - ohms.begin());
        if (splitIndex > firstIndex)
            heads.push_back({absErrorOf(splitIndex - 1, r2Index), r2Index, 0, splitIndex - 1, -1, firstIndex - 1});
        if (splitIndex < lastIndex)
            heads.push_back({absErrorOf(splitIndex, r2Index), r2Index, 0, splitIndex, +1, lastIndex});
    }
    if (heads.empty()) {
        best.note = foundation::format("No two %s values add up to an R1 + R2 within the range", series.toleranceText()) +
                    limitText();
        return best;
    }

    std::priority_queue<Run, std::vector<Run>, decltype(&ranksAfter)> queue(&ranksAfter, std::move(heads));
    const float t = series.tolerance();
    // The choices taken: both values' digits and how many decades R1 stands above R2. With a pin
    // current a pair's decades give other outputs: each is a choice of its own.
    const bool foldDecades = request.distinctChoices && !(request.regulator && request.regulator->pinCurrent != 0);
    std::set<std::tuple<long, long, int>> choices;
    while (!queue.empty() && best.pairs.size() < request.count) {
        Run run = queue.top();
        queue.pop();
        int32_t next = run.r1 + run.direction;
        if (next != run.end)
            queue.push({absErrorOf(next, run.r2), run.r2, run.steps + 1, next, run.direction, run.end});
        std::pair<int32_t, int32_t> shown{run.r1, run.r2};
        if (foldDecades) {
            auto [digits1, decade1] = digitsAndDecade(ohms[size_t(run.r1)]);
            auto [digits2, decade2] = digitsAndDecade(ohms[size_t(run.r2)]);
            if (!choices.insert({digits1, digits2, decade1 - decade2}).second)
                continue; // a better pair times a power of ten
            shown = decadeNearestMiddle(ohms, run.r1, run.r2, request, static_cast<int32_t>(r1End - ohms.begin()) - 1);
        }
        const Part& r1 = series.values()[static_cast<size_t>(shown.first)];
        const Part& r2 = series.values()[static_cast<size_t>(shown.second)];
        const BoundedVoltage vout = request.regulator ? regulatorOutput(*request.regulator, r1.ohms, r2.ohms, t, t)
                                                      : voutGiven(request.vin, r1.ohms, r2.ohms, t, t);
        const float current = request.regulator ? currentThroughR1(*request.regulator, r1.ohms, r2.ohms)
                                                : currentMagnitude(request.vin, r1.ohms, r2.ohms);
        const float error = errorPercent(vout.value, wanted);
        best.pairs.push_back({r1, r2, vout.value, error, vout.hi, vout.lo, current, std::fabs(error) > t * 100.0f});
    }
    // Beyond that the rows would list figures no one could use (3.3 V to 1e-30 V gave +3.6e26 %).
    if (!best.pairs.empty() && !(std::fabs(best.pairs.front().errorPercent) <= farthestNearPercent)) {
        best.pairs.clear();
        best.note = foundation::format("No two %s values within the range come within %g%% of the wanted Vout",
                                       series.toleranceText(), double(farthestNearPercent)) +
                    limitText();
    }
    return best;
}

} // namespace parts
