/*
 * Converts between byte offsets and UTF-16 unit counts by decoding the text character by character
 * from its first byte, so a call costs time in proportion to the bytes it passes.
 */
#include "text/utf16_units.h"

#include "text/utf8.h"

namespace text::utf16 {

std::size_t UnitsOf(char32_t codePoint) { return codePoint >= 0x10000 ? 2 : 1; }

std::size_t Length(std::string_view utf8) { return OffsetOfByte(utf8, utf8.size()); }

std::size_t OffsetOfByte(std::string_view utf8, std::size_t byteOffset) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const utf8::Character d = utf8::Decode(utf8, i);
        if (i + d.length > byteOffset) break;
        units += UnitsOf(d.codePoint);
        i += d.length;
    }
    return units;
}

std::size_t ByteOffsetOf(std::string_view utf8, std::size_t unitOffset) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const utf8::Character d = utf8::Decode(utf8, i);
        // With "a", a four-byte character and "b", units 1 and 2 both give byte 1, and unit 3
        // gives byte 5.
        if (units + UnitsOf(d.codePoint) > unitOffset) return i;
        units += UnitsOf(d.codePoint);
        i += d.length;
    }
    return i;
}

}  // namespace text::utf16
