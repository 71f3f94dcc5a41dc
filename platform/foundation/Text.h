/// \file Text operations with the exact semantics the application relies on.
#pragma once

#include <cstdarg>
#include <set>
#include <string>
#include <string_view>

namespace foundation {

/// The value of the decimal number that begins `text`, after optional leading white space:
/// an optional sign, then digits holding at most one '.', which may come first. Whatever follows
/// is ignored; 0 when the text does not begin with a number. '.' is the point in every locale.
float floatValue(std::string_view text);
/// The white space that `floatValue` skips: space, tab, line feed, vertical tab, form feed, return.
bool isWhiteSpace(char c);

/// True when `needle` occurs anywhere in `text` (case-sensitive); an empty needle is never found.
bool contains(std::string_view text, std::string_view needle);

/// Orders two UTF-8 texts as the table keys need: runs of digits by their numeric value, letters
/// without regard to case (ASCII, Latin-1, Greek, Cyrillic), full-width forms as their ASCII
/// twins. Texts that are still equal then are ordered by plain code points, so only identical
/// texts give 0. Returns <0, 0 or >0.
int compareNumeric(std::string_view a, std::string_view b);

/// A set of Unicode code points, possibly inverted (all code points but the given ones).
class CharacterSet {
public:
    /// The set of the characters of `characters` (UTF-8).
    static CharacterSet withCharactersInString(std::string_view characters);
    CharacterSet invertedSet() const;
    bool contains(char32_t c) const;

private:
    std::set<char32_t> members_;
    bool inverted_ = false;
};

/// `text` without its leading and trailing characters that belong to `set`.
std::string trimmingCharactersInSet(std::string_view text, const CharacterSet& set);

/// printf-style formatting into a string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string formatList(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));

} // namespace foundation
