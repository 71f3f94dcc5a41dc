/// \file The tolerances, and choosing, loading and ordering the resistor value tables.
#include "panels/ResistorTables.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "foundation/Text.h"

#include <algorithm>
#include <iterator>

namespace panels {

using foundation::PropertyList;

namespace {

// What makes `root` unusable as a value table; empty when it is a good one. Each fraction list
// must hold a row, or the picker would show an integer with nothing to choose after it.
std::string malformation(const PropertyList& root)
{
    // Returns at the first problem found. loadValueTable relies on this check when it reads the
    // arrays and strings without looking at their types again.
    if (root.type != PropertyList::Type::Dictionary)
        return foundation::format("the root is not a dictionary but %s", PropertyList::typeName(root.type));
    // A dictionary without keys passes and loads as an empty table.
    for (const auto& [key, entry] : root.dictionary) {
        if (entry.type != PropertyList::Type::Array)
            return foundation::format("the entry of key \"%s\" is not an array but %s", key.c_str(),
                                      PropertyList::typeName(entry.type));
        if (entry.array.empty())
            return foundation::format("the entry of key \"%s\" is an empty array", key.c_str());
        for (size_t i = 0; i < entry.array.size(); ++i) {
            if (entry.array[i].type != PropertyList::Type::String)
                return foundation::format("item %zu of key \"%s\" is not a string but %s", i, key.c_str(),
                                          PropertyList::typeName(entry.array[i].type));
        }
    }
    return {};
}

// The order is that of the tolerance wheel, and the row numbers are what the picker stores in a
// record, so moving a row changes what a stored number means. Row 0 is openingRule's fallback and
// row 1 toleranceRowAt's. Rows 2 to 4 name the same tables and differ in the tolerance alone.
constexpr ToleranceRow rows[] = {
    {1.0f, 0.01f, "1%", "1P", "E96+E24"},
    {5.0f, 0.05f, "5%", "5P", "E24"},
    {0.1f, 0.001f, "0.1%", "E192", "E192+E24"},
    {0.25f, 0.0025f, "0.25%", "E192", "E192+E24"},
    {0.5f, 0.005f, "0.5%", "E192", "E192+E24"},
    {2.0f, 0.02f, "2%", "E48", "E48+E24"},
    {10.0f, 0.1f, "10%", "E12", "E12"},
    {20.0f, 0.2f, "20%", "E6", "E6"},
};

} // namespace

std::span<const ToleranceRow> toleranceRows() { return rows; }

const ToleranceRow& toleranceRowAt(int32_t row)
{
    // A row outside the table reads as the 5% row, so callers may pass one unchecked.
    return row >= 0 && row < static_cast<int32_t>(std::size(rows)) ? rows[row] : rows[1];
}

std::optional<int32_t> toleranceRowOf(float percent)
{
    for (size_t row = 0; row < std::size(rows); ++row) {
        // An exact comparison: 5.0f gives row 1 and 3.0f nothing. A percentage that went through
        // arithmetic may miss its row by a rounding error.
        if (rows[row].percent == percent)
            return static_cast<int32_t>(row);
    }
    return std::nullopt;
}

TableChoice openingRule(float valueInOhms, float tolerancePercent)
{
    // Ohms per unit of the shown number, indexed by the magnitude row.
    static constexpr float scales[] = {1.0f, 1000.0f, 1000000.0f};
    // An unknown tolerance opens at row 0, 1%, unlike toleranceRowAt, which falls back to 5%.
    int32_t toleranceRow = toleranceRowOf(tolerancePercent).value_or(0);
    // Written so that NaN fails both tests and lands in the M table.
    int32_t magnitudeRow = valueInOhms < 1000.0f ? 0 : valueInOhms < 1000000.0f ? 1 : 2;
    // The limits belong to the upper table: 999 ohms gives row 0 and scale 1, 1000 ohms gives row
    // 1 and scale 1000.
    return {rowRule(magnitudeRow, toleranceRow), scales[magnitudeRow], magnitudeRow, toleranceRow};
}

std::string rowRule(int32_t magnitudeRow, int32_t toleranceRow)
{
    // Any row but 0 and 1 counts as M, negative ones included; valueText does the same.
    const char* magnitude = magnitudeRow == 0 ? "OHM" : magnitudeRow == 1 ? "K" : "M";
    return foundation::format("Resistors_%s_%s", magnitude, toleranceRowAt(toleranceRow).tables);
}

std::string valueText(std::string_view integer, std::string_view fraction, int32_t magnitudeRow, int32_t toleranceRow)
{
    // The parts are joined as they stand, so the fraction has to bring its own point: "4", ".7",
    // row 1 and row 1 make "4.7K 5%", and magnitude row 0 makes "4.7 5%".
    std::string text(integer);
    text += fraction;
    text += magnitudeRow == 0 ? "" : magnitudeRow == 1 ? "K" : "M";
    text += ' ';
    text += toleranceRowAt(toleranceRow).title;
    return text;
}

const std::vector<std::string>& ValueTable::fractionList(const std::string& integer) const
{
    // Static, so that the reference returned for an unknown integer stays valid. A reference to a
    // found list lasts only as long as this table keeps it.
    static const std::vector<std::string> none;
    auto it = dictionary.find(integer);
    return it == dictionary.end() ? none : it->second;
}

ValueTable loadValueTable(const std::string& name)
{
    auto path = foundation::Bundle::mainBundle().pathForResource(name, "plist");
    // A table that is not in the bundle gives an empty one without a log entry; one that cannot be
    // used is logged below.
    if (!path)
        return {};
    auto read = foundation::readPropertyList(*path);
    std::string problem = read.value ? malformation(*read.value) : read.error;
    if (!problem.empty()) {
        foundation::log("value table %s is unusable: %s", path->c_str(), problem.c_str());
        return {};
    }
    ValueTable table;
    for (const auto& [key, entry] : read.value->dictionary) {
        auto& fractions = table.dictionary[key];
        for (const auto& item : entry.array)
            fractions.push_back(item.string);
        table.integerList.push_back(key);
    }
    // This order becomes the row order of the integer wheel, and closestPair counts its rows by
    // it, so the list must be sorted before the table is handed out.
    std::sort(table.integerList.begin(), table.integerList.end(),
              [](const std::string& a, const std::string& b) { return compareIntegerKeys(a, b) < 0; });
    return table;
}

int compareIntegerKeys(std::string_view a, std::string_view b)
{
    return foundation::compareNumeric(a, b);
}

} // namespace panels
