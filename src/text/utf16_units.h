// Positions of a UTF-8 text in the UTF-16 units that Windows' edit messages and UI
// Automation count. Characters follow text/utf8.h, so a malformed byte is one unit and
// a character outside the Basic Multilingual Plane two: a position never falls between
// the halves of a surrogate pair.
#pragma once

#include <cstddef>
#include <string_view>

namespace text::utf16 {

// Units of the code point: 2 outside the Basic Multilingual Plane, 1 otherwise.
std::size_t UnitsOf(char32_t codePoint);
// Units of the whole text.
std::size_t Length(std::string_view utf8);
// Units before the byte offset; an offset inside a character counts from that
// character's first byte; offsets past the end give the whole length.
std::size_t OffsetOfByte(std::string_view utf8, std::size_t byteOffset);
// Byte offset of the character that holds the unit (the end for units at or past it).
std::size_t ByteOffsetOf(std::string_view utf8, std::size_t unitOffset);

}  // namespace text::utf16
