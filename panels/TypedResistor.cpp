/// \file Reading a typed resistor value.
#include "panels/TypedResistor.h"

#include <cctype>

namespace panels {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::optional<double> multiplierOf(char c)
{
    switch (c) {
    case 'r': case 'R': return 1.0;
    case 'k': case 'K': return 1e3;
    case 'm': case 'M': return 1e6;
    default: return std::nullopt;
    }
}

// The digits of `text` from `at` on, as a whole number and as a fraction; `at` moves past them.
void readDigits(std::string_view text, size_t& at, double& whole, double& fraction, bool asFraction)
{
    double scale = 0.1;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        int digit = text[at] - '0';
        if (asFraction) {
            fraction += digit * scale;
            scale /= 10;
        } else {
            whole = whole * 10 + digit;
        }
    }
}

std::optional<double> readValue(std::string_view token)
{
    size_t at = 0;
    double whole = 0, fraction = 0;
    readDigits(token, at, whole, fraction, false);
    bool integerDigits = at > 0;
    double multiplier = 1;
    if (at < token.size() && token[at] == '.') {
        size_t from = ++at;
        readDigits(token, at, whole, fraction, true);
        if (!integerDigits && at == from)
            return std::nullopt; // a lone point
        if (at < token.size()) {
            auto m = multiplierOf(token[at++]);
            if (!m)
                return std::nullopt;
            multiplier = *m;
        }
    } else if (integerDigits && at < token.size()) {
        auto m = multiplierOf(token[at++]);
        if (!m)
            return std::nullopt;
        multiplier = *m;
        readDigits(token, at, whole, fraction, true); // "4k7": the multiplier stands for the point
    } else if (!integerDigits) {
        return std::nullopt;
    }
    if (at != token.size())
        return std::nullopt;
    return (whole + fraction) * multiplier;
}

} // namespace

std::optional<TypedResistor> readTypedResistor(std::string_view text)
{
    auto trim = [](std::string_view t) {
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
        return t;
    };
    text = trim(text);
    size_t space = text.find(' ');
    auto value = readValue(text.substr(0, space));
    if (!value)
        return std::nullopt;
    TypedResistor typed{static_cast<float>(*value), std::nullopt};
    if (space == std::string_view::npos)
        return typed;
    std::string_view tolerance = trim(text.substr(space));
    if (tolerance == "1" || tolerance == "1%")
        typed.tolerance = 1.0f;
    else if (tolerance == "5" || tolerance == "5%")
        typed.tolerance = 5.0f;
    else
        return std::nullopt;
    return typed;
}

} // namespace panels
