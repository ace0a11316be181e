// Letter case of the ASCII letters alone, as the names, keys and calls the bridge compares
// are written: every other byte (a digit, a slash, a byte of a UTF-8 character) stays.
#pragma once

#include <string>
#include <string_view>

namespace text {

std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
// The same text when letter case is not counted.
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace text
