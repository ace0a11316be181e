#include "platform/win32/win32_utf16.h"

#include <cstdint>

#include "text/utf8.h"

namespace platform::win32 {

namespace {

std::size_t Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

}  // namespace

std::wstring Utf8ToUtf16(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const text::utf8::Character d = text::utf8::Decode(utf8, i);
        if (d.codePoint >= 0x10000) {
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
                ++i;
                continue;
            }
        }
        text::utf8::Append(out, u);  // an unpaired surrogate appends U+FFFD
    }
    return out;
}

std::size_t Utf16Length(std::string_view utf8) { return Utf16OffsetOfByte(utf8, utf8.size()); }

std::size_t Utf16OffsetOfByte(std::string_view utf8, std::size_t byteOffset) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const text::utf8::Character d = text::utf8::Decode(utf8, i);
        if (i + d.length > byteOffset) break;
        units += Units(d.codePoint);
        i += d.length;
    }
    return units;
}

std::size_t ByteOffsetOfUtf16(std::string_view utf8, std::size_t utf16Offset) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const text::utf8::Character d = text::utf8::Decode(utf8, i);
        if (units + Units(d.codePoint) > utf16Offset) return i;
        units += Units(d.codePoint);
        i += d.length;
    }
    return i;
}

std::size_t LastCharUtf16Length(std::string_view utf8) {
    if (utf8.empty()) return 0;
    return Units(
        text::utf8::Decode(utf8, text::utf8::CharacterStart(utf8, utf8.size() - 1)).codePoint);
}

}  // namespace platform::win32
