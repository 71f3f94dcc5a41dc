/// \file The resistor picker's searches: the table entry closest to a value, the closest row.
#pragma once

#include "panels/ResistorTables.h"

#include <string_view>
#include <vector>

namespace panels {

/// Rows of the integer and fraction wheels.
struct ClosestPair {
    long integerRow = 0;
    long fractionRow = 0;
};

/// The pair of `table` whose value, (fraction + integer) × `scale` in single precision, is closest
/// to `valueInOhms`: step 4 of `loadPickerDictionaryGivenValueInOhms:andTolerance:`. The earlier
/// pair wins a tie; rows 0, 0 when no pair lies within 100,000,000 ohms or the table is empty.
ClosestPair closestPair(const ValueTable& table, float valueInOhms, float scale);

/// `valueInOhms` moved into the span of `table`'s values (× `scale`): a value beyond either end
/// becomes that end, which the closest pair then is. As it stands for an empty table.
float withinTable(const ValueTable& table, float valueInOhms, float scale);

/// `indexOfClosestValue:inArray:` — the index of the element of `array` whose numeric value is
/// closest to that of `text`. The earliest wins a tie; 0 when `array` is empty or no element lies
/// within 20,000,000.
long indexOfClosestValue(std::string_view text, const std::vector<std::string>& array);

} // namespace panels
