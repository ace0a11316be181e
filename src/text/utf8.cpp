/*
 * Decodes, encodes and finds the boundaries of UTF-8 characters. Decode classifies the lead byte
 * with LeadOf, which also gives the range allowed for the second byte, then folds in six bits from
 * each following byte. CharacterStart relies on Decode to tell which earlier byte, if any, begins
 * the sequence that covers a position.
 */
#include "text/utf8.h"

namespace text::utf8 {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct Lead {
    std::size_t length;  // 0: the byte starts no sequence
    char32_t bits;
    // The second byte's range rules out overlongs (E0, F0), surrogates (ED) and values
    // past U+10FFFF (F4).
    unsigned char secondLow, secondHigh;
};

Lead LeadOf(unsigned char c) {
    if (c < 0x80) return {1, c, 0, 0};
    // 0xC0 and 0xC1 are left to the final return: they could only lead overlong forms of code
    // points below 0x80.
    if (c >= 0xC2 && c <= 0xDF) return {2, c & 0x1Fu, 0x80, 0xBF};
    if (c == 0xE0) return {3, c & 0x0Fu, 0xA0, 0xBF};
    if (c == 0xED) return {3, c & 0x0Fu, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF) return {3, c & 0x0Fu, 0x80, 0xBF};
    if (c == 0xF0) return {4, c & 0x07u, 0x90, 0xBF};
    if (c == 0xF4) return {4, c & 0x07u, 0x80, 0x8F};
    if (c >= 0xF1 && c <= 0xF3) return {4, c & 0x07u, 0x80, 0xBF};
    return {0, 0, 0, 0};
}

}  // namespace

Character Decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const Lead lead = LeadOf(byte(0));
    if (lead.length == 1) return {lead.bits, 1, true, false};
    if (lead.length == 0) return {};
    const std::size_t available = text.size() - at;
    char32_t codePoint = lead.bits;
    for (std::size_t k = 1; k < lead.length; ++k) {
        // This test must come before byte(k), which would otherwise read past the end of the view.
        // The bytes so far were all in range, so cutShort is set.
        if (k == available) return {kReplacement, 1, false, true};
        const unsigned char next = byte(k);
        const bool inRange =
            k == 1 ? next >= lead.secondLow && next <= lead.secondHigh : IsContinuation(next);
        // The default Character is one byte long, so the caller resumes right behind the lead and
        // a good character standing there is not swallowed.
        if (!inRange) return {};
        // For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    return {codePoint, lead.length, true, false};
}

void Append(std::string& out, char32_t codePoint) {
    // Replaced before the length is chosen, so such a value comes out as the three bytes of
    // U+FFFD.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        codePoint = kReplacement;
    }
    const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

std::size_t CharacterStart(std::string_view text, std::size_t position) {
    if (position >= text.size()) return text.size();
    // A valid sequence holds only continuation bytes after its lead, so at most one of
    // the three bytes before can start a character that reaches this byte.
    const std::size_t first = position >= 3 ? position - 3 : 0;
    for (std::size_t start = first; start < position; ++start) {
        const Character c = Decode(text, start);
        if (c.valid && start + c.length > position) return start;
    }
    // No earlier sequence reaches this byte, so it begins a character itself, be it ASCII, a lead
    // or a stray byte.
    return position;
}

}  // namespace text::utf8
