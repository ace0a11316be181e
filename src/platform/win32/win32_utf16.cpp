/*
 * Converts text between UTF-8 and UTF-16 one character at a time, and answers position questions
 * by handing them to the text::utf16 helpers. The conversions keep no state, so each call stands
 * alone.
 */
#include "platform/win32/win32_utf16.h"

#include <cstdint>

#include "text/utf16_units.h"
#include "text/utf8.h"

namespace platform::win32 {

std::wstring Utf8ToUtf16(std::string_view utf8) {
    std::wstring out;
    // The byte count is an upper bound on the units: one to three bytes give one unit, four bytes
    // give two.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const text::utf8::Character d = text::utf8::Decode(utf8, i);
        if (d.codePoint >= 0x10000) {
            // For U+1F600, v is 0xF600: its top bits (0x3D) give 0xD83D and its low ten bits
            // (0x200) give 0xDE00.
            const char32_t v = d.codePoint - 0x10000;
            out += static_cast<wchar_t>(0xD800 + (v >> 10));
            out += static_cast<wchar_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<wchar_t>(d.codePoint);
        }
        i += d.length;
    }
    return out;
}

std::string Utf16ToUtf8(std::wstring_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t u = static_cast<std::uint16_t>(utf16[i]);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size()) {
            const char32_t low = static_cast<std::uint16_t>(utf16[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                text::utf8::Append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                // The low half was used up with the high one, so it must not be read again as an
                // unpaired surrogate.
                ++i;
                continue;
            }
        }
        text::utf8::Append(out, u);  // an unpaired surrogate appends U+FFFD
    }
    return out;
}

std::size_t Utf16Length(std::string_view utf8) { return text::utf16::Length(utf8); }

std::size_t Utf16OffsetOfByte(std::string_view utf8, std::size_t byteOffset) {
    return text::utf16::OffsetOfByte(utf8, byteOffset);
}

std::size_t ByteOffsetOfUtf16(std::string_view utf8, std::size_t utf16Offset) {
    return text::utf16::ByteOffsetOf(utf8, utf16Offset);
}

std::size_t LastCharUtf16Length(std::string_view utf8) {
    // Without this test, size() - 1 would wrap around to a huge offset.
    if (utf8.empty()) return 0;
    return text::utf16::UnitsOf(
        text::utf8::Decode(utf8, text::utf8::CharacterStart(utf8, utf8.size() - 1)).codePoint);
}

}  // namespace platform::win32
