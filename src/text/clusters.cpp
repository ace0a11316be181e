#include "text/clusters.h"

#include "text/utf8.h"

namespace text::clusters {

namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

struct Range {
    char32_t first;
    char32_t last;
};

// Marks that attach to the character before them.
constexpr Range kExtenders[] = {
    {0x0300, 0x036F},    // combining diacritical marks
    {0x0483, 0x0489},    // Cyrillic
    {0x0591, 0x05BD},    // Hebrew points
    {0x05BF, 0x05C7},    //
    {0x0610, 0x061A},    // Arabic
    {0x064B, 0x065F},    //
    {0x0670, 0x0670},    //
    {0x06D6, 0x06ED},    //
    {0x1AB0, 0x1AFF},    // diacritical marks extended
    {0x1DC0, 0x1DFF},    // supplement
    {0x200D, 0x200D},    // zero-width joiner
    {0x20D0, 0x20FF},    // marks for symbols, the keycap among them
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFE20, 0xFE2F},    // half marks
    {0x1F3FB, 0x1F3FF},  // emoji skin tones
    {0xE0020, 0xE007F},  // emoji tag characters
    {0xE0100, 0xE01EF},  // variation selectors supplement
};

bool IsExtender(char32_t c) {
    for (const Range& r : kExtenders) {
        if (c >= r.first && c <= r.last) return true;
    }
    return false;
}

char32_t CodePointAt(std::string_view line, std::size_t at) {
    const utf8::Character c = utf8::Decode(line, at);
    return c.valid ? c.codePoint : utf8::kReplacement;
}

}  // namespace

std::size_t Start(std::string_view line, std::size_t position) {
    if (position >= line.size()) return line.size();
    std::size_t start = utf8::CharacterStart(line, position);
    while (start > 0) {
        const std::size_t before = utf8::CharacterStart(line, start - 1);
        const bool attached =
            IsExtender(CodePointAt(line, start)) || CodePointAt(line, before) == kZeroWidthJoiner;
        if (!attached) break;
        start = before;
    }
    return start;
}

std::size_t Next(std::string_view line, std::size_t start) {
    if (start >= line.size()) return line.size();
    char32_t previous = CodePointAt(line, start);
    std::size_t at = start + utf8::Decode(line, start).length;
    while (at < line.size()) {
        const char32_t c = CodePointAt(line, at);
        if (!IsExtender(c) && previous != kZeroWidthJoiner) break;
        previous = c;
        at += utf8::Decode(line, at).length;
    }
    return at;
}

std::size_t Previous(std::string_view line, std::size_t start) {
    if (start == 0) return 0;
    return Start(line, start - 1);
}

}  // namespace text::clusters
