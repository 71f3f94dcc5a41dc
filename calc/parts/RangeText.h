/// \file The range of R1 + R2 as the user types it on the best-pairs panel: two resistances
/// ("20k to 200k", "20k-200k"), or a limit on the divider's current ("1mA") or power ("10mW")
/// that stands in for the range.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace parts {

/// R1 + R2 from `lowestSum` to `highestSum` ohms, both ends included.
struct SumRange {
    float lowestSum = 0, highestSum = 0;
};

/// What a typed range reads as, or in words why it is none.
struct RangeReading {
    std::optional<SumRange> range;
    std::string problem; ///< empty when `range` is there
};

/// Reads two resistances as the picker takes them (panels::readTypedResistor, without a
/// tolerance) joined by "to", "-" or "..", or a limit: a current ("1mA", "250 µA", "0,5A") keeps
/// R1 + R2 from Vin / I, a power ("10mW") from Vin² / P, up to ten times that, one decade, so that
/// each choice of the best pairs has one place in it.
RangeReading readSumRange(std::string_view text, float vin);

} // namespace parts
