#include "text/word_rule.h"

namespace text {

bool IsWordChar(unsigned char byte) {
    return (byte >= 0x2F && byte <= 0x39) || (byte >= 0x41 && byte <= 0x5A) ||
           (byte >= 0x61 && byte <= 0x7A);
}

std::string TrimControl(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
    return std::string(text.substr(begin, end - begin));
}

WordRange PickWordRange(std::string_view text, std::size_t caret) {
    const std::size_t n = text.size();
    if (n == 0) return {};
    const auto wordAt = [&](std::size_t position) {  // position counts from 1
        return IsWordChar(static_cast<unsigned char>(text[position - 1]));
    };

    // p and q are positions from 1: the first and the last character of the word.
    std::size_t p = (caret < n ? caret : n) + 1;
    while (p > 1 && wordAt(p - 1)) --p;
    std::size_t q = p;
    while (q < n && wordAt(q + 1)) ++q;

    // The character at p belongs to the word only when it is a word character: with
    // the caret on a space or a punctuation mark before a word, such as the bracket of
    // "(DL1ABC)", the word starts behind it. p == n + 1 (caret at the end, no word
    // before it) gives the empty word.
    std::size_t first = p;
    if (p <= n && !wordAt(p)) ++first;
    if (first > q || first > n) return {caret < n ? caret : n, 0};
    return {first - 1, q - first + 1};
}

std::string PickWordAt(std::string_view text, std::size_t caret) {
    const WordRange word = PickWordRange(text, caret);
    return std::string(text.substr(word.start, word.length));
}

}  // namespace text
