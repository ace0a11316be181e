// Numbers in the text form of the user's regional settings (decimal and thousands
// separator from platform::Numbers()), as the frequency travels between Fldigi,
// the poll cycle and the band table.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Reads a decimal floating-point number: optional sign, digits with the regional decimal
// separator, optional exponent; spaces around it are allowed. A text holding "." when
// the regional separator is another, or holding the regional thousands separator, does
// not convert.
std::optional<double> ParseRegionalNumber(const std::string& text);

// The same with "." as the decimal separator and no thousands separator.
std::optional<double> ParsePlainNumber(const std::string& text);

// Fixed-point with exactly two decimals and the regional decimal separator: 14070,50.
std::string FormatTwoDecimals(double value);

}  // namespace platform
