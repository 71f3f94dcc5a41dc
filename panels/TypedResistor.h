/// \file A resistor value as the user types it on the picker: "4.7k", "4k7", "4,7k", "220",
/// "1M 1%", "10k2 0.1%", "10k1%".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace panels {

struct TypedResistor {
    float ohms = 0;                      ///< as typed; beyond a float's range, the largest float
    std::optional<int32_t> toleranceRow; ///< a row of toleranceRows(), when a tolerance is typed
};

/// What a typed text reads as: the value, or in words why it is none.
struct TypedReading {
    std::optional<TypedResistor> resistor;
    std::string problem; ///< empty when `resistor` is there: "“e” is not a multiplier: use R, k or M"
};

/// Reads a value typed as digits with an optional point ("." or ",") and multiplier (k or K, m
/// or M, r or R for ohms: "4.7k", "220", "1M"), or with the multiplier in the point's place
/// ("4k7", "4R7"), then an optional tolerance of the tolerance wheel, with or without its "%",
/// after a space ("10k 1", "10k 0,1%"), or with its "%" right after the value ("10k1%": the
/// longest ending that is a tolerance). Anything else, a half-typed tolerance ("4k7 %") too,
/// is no value, and the problem says why.
TypedReading readTypedResistor(std::string_view text);

} // namespace panels
