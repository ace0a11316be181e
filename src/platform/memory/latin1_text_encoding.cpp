/*
 * Converts between single bytes and UTF-8 by way of code points.
 */
#include "platform/memory/latin1_text_encoding.h"

#include "text/utf8.h"

namespace platform::memory {

std::string Latin1TextEncoding::AnsiToUtf8(const std::string& ansi) {
    std::string out;
    // A code point up to 0xFF takes at most two bytes in UTF-8.
    out.reserve(ansi.size() * 2);
    // Unsigned, so that byte 0xE9 gives code point 233 and not a negative value.
    for (const unsigned char c : ansi) text::utf8::Append(out, c);
    return out;
}

std::string Latin1TextEncoding::Utf8ToAnsi(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const text::utf8::Character c = text::utf8::Decode(text, i);
        out += c.valid && c.codePoint <= 0xFF ? static_cast<char>(c.codePoint) : '?';
        i += c.length;
    }
    return out;
}

}  // namespace platform::memory
