/// \file The resistor picker's searches.
#include "panels/PickerSearch.h"

#include "foundation/Text.h"

#include <algorithm>
#include <cmath>

namespace panels {

using foundation::floatValue;

ClosestPair closestPair(const ValueTable& table, float valueInOhms, float scale)
{
    ClosestPair best;
    // The starting distance doubles as the limit: a pair has to be nearer than this to replace
    // rows 0, 0.
    float bestDistance = 100000000.0f;
    for (size_t i = 0; i < table.integerList.size(); ++i) {
        float integer = floatValue(table.integerList[i]);
        const auto& fractions = table.fractionList(table.integerList[i]);
        for (size_t j = 0; j < fractions.size(); ++j) {
            // With the integer 4, the fraction .7 and the scale 1000 the pair is worth 4700, so
            // 4650 ohms lies 50 away.
            float distance = std::fabs(valueInOhms - scale * (floatValue(fractions[j]) + integer));
            // A NaN distance fails this test, so a NaN value leaves rows 0, 0.
            if (distance < bestDistance) {
                best = {static_cast<long>(i), static_cast<long>(j)};
                bestDistance = distance;
            }
        }
    }
    return best;
}

float withinTable(const ValueTable& table, float valueInOhms, float scale)
{
    // Started inside out: the first value sets both ends, and a table without pairs leaves lowest
    // above highest. The return tests for that, since std::clamp must not be given such bounds.
    float lowest = INFINITY, highest = -INFINITY;
    for (const auto& integer : table.integerList) {
        for (const auto& fraction : table.fractionList(integer)) {
            float value = scale * (floatValue(fraction) + floatValue(integer));
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    }
    return lowest > highest ? valueInOhms : std::clamp(valueInOhms, lowest, highest);
}

long indexOfClosestValue(std::string_view text, const std::vector<std::string>& array)
{
    float target = floatValue(text);
    long result = 0;
    float bestDistance = 20000000.0f;
    for (size_t i = 0; i < array.size(); ++i) {
        // For ".68" and the elements .5, .7 and .9 the distances are 0.18, 0.02 and 0.22, which
        // gives index 1.
        float distance = std::fabs(floatValue(array[i]) - target);
        if (distance < bestDistance) {
            result = static_cast<long>(i);
            bestDistance = distance;
        }
    }
    return result;
}

} // namespace panels
