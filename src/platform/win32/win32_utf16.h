// UTF-8 <-> UTF-16 for the W functions, and positions between the two encodings.
//
// A malformed UTF-8 sequence (a stray or cut-off byte, an overlong form, a surrogate)
// is one character of one byte and becomes U+FFFD; an unpaired surrogate in UTF-16
// becomes U+FFFD in UTF-8. The position helpers follow the same rule, so positions
// in a control's text and byte offsets of the UTF-8 text always map onto each other.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::wstring_view utf16);

// Number of UTF-16 code units the text takes.
std::size_t Utf16Length(std::string_view utf8);
// UTF-16 units before the byte offset; an offset inside a character counts from that
// character's first byte; offsets past the end give the whole length.
std::size_t Utf16OffsetOfByte(std::string_view utf8, std::size_t byteOffset);
// Byte offset of the character that holds the UTF-16 position (the end for positions
// at or past it).
std::size_t ByteOffsetOfUtf16(std::string_view utf8, std::size_t utf16Offset);
// UTF-16 units of the last character (0 for an empty text).
std::size_t LastCharUtf16Length(std::string_view utf8);

}  // namespace platform::win32
