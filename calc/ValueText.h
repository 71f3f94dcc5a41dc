/// \file Reading figures back out of label texts, and the text forms the solver writes.
///
/// Nothing here checks its input: a text without a number reads as 0, and infinities and
/// not-a-number values are formatted like any other value.
#pragma once

#include <string>
#include <string_view>

/// Ohms from a resistor label such as "4.7K 5%": the leading number, times 1000000 when the
/// text holds "M" anywhere, else 1000 when it holds "K". The number must stand at the start.
float getResistorValue(std::string_view text);

/// Volts from a voltage label such as "Vin: 5V": the number left after trimming every leading
/// and trailing character that is not a digit, '-' or '.'.
float myFloatValue(std::string_view text);

/// A resistance as the solver writes it: "%0.3fM", "%0.3fK" or plain "%0.3f".
std::string resistanceText(float ohms);

/// A voltage as the solver writes it after the quantity's name: "%.3fV".
std::string voltsText(float volts);

/// A current with the unit prefix chosen by its size: "%.3fµA" below 1 mA (tested in double),
/// "%.3fmA" below 1 A, else "%.3fA".
std::string amperesText(float amperes);
/// A power likewise: "%.3fµW", "%.3fmW" or "%.3fW"; a negative power takes the µW form.
std::string wattsText(float watts);

/// "Current: " and the amperesText() of the current through the divider, in magnitude.
std::string currentText(float vin, float r1, float r2);

/// "Power: " and the wattsText() of the power the divider takes: the current's magnitude times Vin.
std::string powerText(float vin, float r1, float r2);
