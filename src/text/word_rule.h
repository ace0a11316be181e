// What a word is in received text: the run of word characters that the receive panel
// selects on a double-click and the copy menu copies, one rule for both, so what is
// highlighted is exactly what is copied.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The slash, the digits and the ASCII letters; every other byte ends a word. The slash
// keeps a callsign with a portable mark (TEST1/P) one word.
bool IsWordChar(unsigned char byte);

// Without the leading and trailing bytes of value 0x20 or less.
std::string TrimControl(std::string_view text);

struct WordRange {
    std::size_t start = 0;
    std::size_t length = 0;  // 0: no word touches the caret
};

// The word around the caret: the run of word characters that holds the character just
// after the caret, or ends just before it. caret counts bytes from 0; a caret beyond the
// end counts as the end. Line breaks are no word characters, so a word never spans two
// lines and the rule gives the same word on a line as on the whole text.
WordRange PickWordRange(std::string_view text, std::size_t caret);
std::string PickWordAt(std::string_view text, std::size_t caret);

}  // namespace text
