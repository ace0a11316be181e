#include "text/regional_number.h"

#include <charconv>
#include <cstdio>

namespace text {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [+-] digits [. digits] [(e|E) [+-] digits], at least one digit in the mantissa.
bool IsPlainDecimal(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

std::string TrimSpaces(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::optional<double> ParseWithSeparators(const std::string& text, char decimal, char thousand) {
    std::string s = TrimSpaces(text);
    if (thousand != decimal && s.find(thousand) != std::string::npos) return std::nullopt;
    if (decimal != '.') {
        if (s.find('.') != std::string::npos) return std::nullopt;
        for (char& c : s) {
            if (c == decimal) c = '.';
        }
    }
    if (!IsPlainDecimal(s)) return std::nullopt;
    const char* begin = s.data();
    if (*begin == '+') ++begin;
    double value = 0;
    auto [end, error] = std::from_chars(begin, s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ParseRegionalNumber(const std::string& text, NumberSeparators regional) {
    return ParseWithSeparators(text, regional.decimal, regional.thousand);
}

std::optional<double> ParsePlainNumber(const std::string& text) {
    return ParseWithSeparators(text, '.', '.');
}

std::optional<double> ParseFldigiNumber(const std::string& text, NumberSeparators regional) {
    if (const auto value = ParseRegionalNumber(text, regional)) return value;
    if (const auto point = ParsePlainNumber(text)) return point;
    return ParseWithSeparators(text, ',', ',');
}

std::string FormatTwoDecimals(double value, char decimalSeparator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    for (char& c : text) {
        if (c == '.') c = decimalSeparator;
    }
    return text;
}

}  // namespace text
