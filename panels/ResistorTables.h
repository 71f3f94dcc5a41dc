/// \file The resistor value tables: the tolerances they are sold at, which table to use, loading
/// one, and the order of its keys.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace panels {

/// One row of the tolerance wheel: a tolerance and the tables of the values sold at it (IEC 60063;
/// a finer series comes with the coarser values makers also sell at that tolerance).
struct ToleranceRow {
    float percent;      ///< 1, 5, 0.1 …
    float fraction;     ///< the solver's tolerance fraction: 0.01 for 1 %
    const char* title;  ///< the wheel's title and the label's tolerance: "1%"
    const char* tables; ///< the tables' suffix: "Resistors_K_" + "1P"
    const char* series; ///< the values, for people: "E96+E24"
};

/// The tolerance wheel's rows: 1 % (row 0) and 5 % (row 1), as before there were more, then
/// 0.1, 0.25, 0.5, 2, 10 and 20 %.
std::span<const ToleranceRow> toleranceRows();

/// The tolerance of wheel row `row`; 5 % for a row the wheel does not have, as every row but 0
/// was 5 % when there were two.
const ToleranceRow& toleranceRowAt(int32_t row);

/// The wheel row whose tolerance is exactly `percent`; nothing when no row has it.
std::optional<int32_t> toleranceRowOf(float percent);

/// A table with the scale of its values and the picker's wheel rows that name it.
struct TableChoice {
    std::string name;     ///< "Resistors_K_5P"
    float scale;          ///< ohms per unit: 1, 1000 or 1,000,000
    int32_t magnitudeRow; ///< 0 ohms, 1 K, 2 M
    int32_t toleranceRow; ///< a row of toleranceRows()
};

/// The opening rule: the table for a value in ohms and a tolerance in percent. The tolerance is
/// the row of exactly that percent, and 1 % for any other; a value that is not a number gets the
/// M table.
TableChoice openingRule(float valueInOhms, float tolerancePercent);

/// The row rule: magnitude row 0 is the OHM table, 1 the K table, any other the M table; the
/// tolerance row's tables (toleranceRowAt()): row 0 the 1P table, a row the wheel lacks 5P.
std::string rowRule(int32_t magnitudeRow, int32_t toleranceRow);

/// The text of a table entry as the picker writes it into a resistor label: the integer string,
/// the fraction string, "K" (magnitude row 1), "M" (any other row but 0) or nothing (row 0), then
/// a blank and the tolerance row's title (toleranceRowAt()). "4" ".7" 1 1 is "4.7K 5%".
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
