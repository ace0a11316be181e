// UTF-8, one character at a time: the one rule for what a character is, shared by the
// receive panel's backspace, both memo backends, the UTF-16 conversion of the Win32
// backend, the settings file's character check and the decoding of Fldigi's text.
//
// Strict: a character is a shortest-form sequence of U+0000..U+10FFFF without the
// surrogates. Every byte that does not start such a sequence (a lone continuation
// byte, 0xC0, 0xC1, 0xF5..0xFF, the lead of an overlong, surrogate, out-of-range or
// cut-off sequence) is a character of its own of one byte, so a text splits into
// characters the same way wherever it is read from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Character {
    char32_t codePoint = kReplacement;  // kReplacement when not valid
    std::size_t length = 1;             // bytes taken: the sequence when valid, else 1
    bool valid = false;
    // Not valid only because the text ends inside a sequence that is sound so far: the
    // next bytes of a stream may still complete it.
    bool cutShort = false;
};

// The character that starts at byte `at` (at < text.size()).
Character Decode(std::string_view text, std::size_t at = 0);

// Appends the code point in UTF-8; a surrogate or a value past U+10FFFF appends
// kReplacement.
void Append(std::string& out, char32_t codePoint);

// First byte of the character that holds the byte at `position`; text.size() for a
// position at or past the end.
std::size_t CharacterStart(std::string_view text, std::size_t position);

}  // namespace text::utf8
