/// \file Property lists (XML or binary) read through libplist into a plain value tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

/// One node of a property list.
struct PropertyList {
    enum class Type { String, Integer, Real, Boolean, Array, Dictionary, Other };

    Type type = Type::Other;
    std::string string;
    int64_t integer = 0;
    double real = 0;
    bool boolean = false;
    std::vector<PropertyList> array;
    std::map<std::string, PropertyList> dictionary;

    bool isNumber() const { return type == Type::Integer || type == Type::Real; }
    double number() const { return type == Type::Integer ? static_cast<double>(integer) : real; }
    /// The dictionary entry for `key`, or nullptr when this is no dictionary or has no such key.
    const PropertyList* find(const std::string& key) const;
    /// "a string", "an integer", …: the type with its article, for error messages.
    static const char* typeName(Type type);
};

/// How deeply arrays and dictionaries may nest in a property list: far more than any of the
/// program's files needs, and little enough that no reader of the tree runs out of stack.
constexpr int maxPropertyListNesting = 64;
/// The largest property-list file read, in bytes, and the most values one may stand for: the
/// program's own files are a few kilobytes and a few thousand values.
constexpr size_t maxPropertyListBytes = 512 * 1024;
constexpr size_t maxPropertyListValues = 100000;

/// The outcome of reading a property-list file: a value, or an error saying what went wrong.
struct PropertyListResult {
    std::optional<PropertyList> value;
    std::string error;
};

/// Reads the property list stored in the file at `path`. A string or key holding U+0000, or
/// nesting deeper than maxPropertyListNesting, is refused with an error naming the entry.
PropertyListResult readPropertyList(const std::string& path);
/// Reads a property list from XML or binary bytes.
PropertyListResult parsePropertyList(const std::string& bytes);

} // namespace foundation
