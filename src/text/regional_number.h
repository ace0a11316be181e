// Numbers in the text form of the user's regional settings, as the frequency travels
// between Fldigi, the poll cycle and the band table. The caller says what the settings'
// separators are: a text rule knows no backend.
#pragma once

#include <optional>
#include <string>

namespace text {

struct NumberSeparators {
    char decimal = '.';
    char thousand = ',';
};

// Reads a decimal floating-point number: optional sign, digits with the regional decimal
// separator, optional exponent; spaces around it are allowed. A text holding "." when
// the regional separator is another, or holding the regional thousands separator, does
// not convert.
std::optional<double> ParseRegionalNumber(const std::string& text, NumberSeparators regional);

// The same with "." as the decimal separator and no thousands separator.
std::optional<double> ParsePlainNumber(const std::string& text);

// A number as Fldigi writes it: with the decimal separator of Fldigi's own locale, which
// need not be the user's, and never grouped. Read by the regional settings first; a text
// they do not read is read with "." and, failing that, with "," as the decimal separator.
std::optional<double> ParseFldigiNumber(const std::string& text, NumberSeparators regional);

// Fixed-point with exactly two decimals and the regional decimal separator: 14070,50.
std::string FormatTwoDecimals(double value, char decimalSeparator);

}  // namespace text
