/// \file The six resistor value tables: which one to use, loading one, and the order of its keys.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace panels {

/// A table with the scale of its values and the picker's wheel rows that name it.
struct TableChoice {
    std::string name;     ///< "Resistors_K_5P"
    float scale;          ///< ohms per unit: 1, 1000 or 1,000,000
    int32_t magnitudeRow; ///< 0 ohms, 1 K, 2 M
    int32_t toleranceRow; ///< 0 for 1 %, 1 for 5 %
};

/// The opening rule: the table for a value in ohms and a tolerance in percent. Only a tolerance
/// of exactly 5 is the 5 % series; a value that is not a number gets the M table.
TableChoice openingRule(float valueInOhms, float tolerancePercent);

/// The row rule: magnitude row 0 is the OHM table, 1 the K table, any other the M table;
/// tolerance row 0 is the 1P table, any other the 5P table.
std::string rowRule(int32_t magnitudeRow, int32_t toleranceRow);

/// The text of a table entry as the picker writes it into a resistor label: the integer string,
/// the fraction string, "K" (magnitude row 1), "M" (any other row but 0) or nothing (row 0), then
/// " 1%" (tolerance row 0) or " 5%" (any other row). "4" ".7" 1 1 is "4.7K 5%".
std::string valueText(std::string_view integer, std::string_view fraction, int32_t magnitudeRow, int32_t toleranceRow);

/// A loaded table: integer-part strings to their fraction lists, and the integer list in
/// ascending order (`compareIntegerKeys`).
struct ValueTable {
    std::map<std::string, std::vector<std::string>> dictionary;
    std::vector<std::string> integerList;

    /// The fraction list of `integer`, in stored order; empty when the table has no such key.
    const std::vector<std::string>& fractionList(const std::string& integer) const;
};

/// Loads the table resource `name` of type "plist". A missing table is empty. So is a file that
/// is not a dictionary of non-empty arrays of strings, which is also reported in one log line.
ValueTable loadValueTable(const std::string& name);

/// The order of integer-part strings: by numeric value ("9" before "10"), and never equal for
/// different strings. Returns <0, 0 or >0.
int compareIntegerKeys(std::string_view a, std::string_view b);

} // namespace panels
