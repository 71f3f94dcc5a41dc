/// \file A resistor value as the user types it on the picker: "4.7k", "4k7", "220", "1M 1%".
#pragma once

#include <optional>
#include <string_view>

namespace panels {

struct TypedResistor {
    float ohms = 0;
    std::optional<float> tolerance; // 1 or 5 percent, when typed
};

/// Reads a value typed as digits with an optional point and multiplier (k or K, m or M, r or R
/// for ohms: "4.7k", "220", "1M"), or with the multiplier in the point's place ("4k7", "4R7"),
/// then, after a space, an optional tolerance of 1 or 5 with or without its "%". None for a text
/// that is not one, as a half-typed tolerance ("4k7 %") is not.
std::optional<TypedResistor> readTypedResistor(std::string_view text);

} // namespace panels
