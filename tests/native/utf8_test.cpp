/*
 * Checks strict UTF-8 handling in three steps that build on each other: decoding one character at
 * a byte offset, appending a code point, and finding where the character around a byte begins.
 * Decoding never fails outright; malformed input yields the replacement character with a length of
 * one byte, so a caller can move on and try again. Appending is verified by decoding its result,
 * and the tables sit on the borders between the one- to four-byte forms.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using text::utf8::kReplacement;

// One input and the result expected for its first character only; bytes after it are there to show
// they are left alone. cutShort is set only together with an invalid result, and means that more
// bytes could still make the start valid.
struct DecodeCase {
    const char* name;
    std::string bytes;
    char32_t codePoint;
    std::size_t length;
    bool valid;
    bool cutShort;
};

TEST(Utf8, DecodesOneCharacterStrictly) {
    // The valid rows are the first and last code points of each length, plus both edges of the
    // surrogate gap. The bad rows sit one step outside: ED A0 80 would give D800, F4 90 80 80
    // would give 110000, and E0 9F BF would spell 7FF in three bytes instead of two. Some literals
    // are split before an A because it is a hex digit and would be taken into the escape.
    const DecodeCase cases[] = {
        {"ASCII", "A", U'A', 1, true, false},
        {"NUL", std::string(1, '\0'), 0, 1, true, false},
        {"last one-byte", "\x7F", 0x7F, 1, true, false},
        {"first two-byte", "\xC2\x80", 0x80, 2, true, false},
        {"u umlaut", "\xC3\xBCrich", 0xFC, 2, true, false},
        {"last two-byte", "\xDF\xBF", 0x7FF, 2, true, false},
        {"first three-byte", "\xE0\xA0\x80", 0x800, 3, true, false},
        {"euro", "\xE2\x82\xAC", 0x20AC, 3, true, false},
        {"before the surrogates", "\xED\x9F\xBF", 0xD7FF, 3, true, false},
        {"after the surrogates", "\xEE\x80\x80", 0xE000, 3, true, false},
        {"last three-byte", "\xEF\xBF\xBF", 0xFFFF, 3, true, false},
        {"first four-byte", "\xF0\x90\x80\x80", 0x10000, 4, true, false},
        {"emoji", "\xF0\x9F\x98\x80", 0x1F600, 4, true, false},
        {"last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true, false},
        // Every malformed start is a character of one byte.
        {"lone continuation", "\x80", kReplacement, 1, false, false},
        {"lone last continuation", "\xBF\xBF", kReplacement, 1, false, false},
        {"C0 overlong", "\xC0\x80", kReplacement, 1, false, false},
        {"C1 overlong", "\xC1\xBF", kReplacement, 1, false, false},
        {"C0 alone at the end", "\xC0", kReplacement, 1, false, false},
        {"three-byte overlong", "\xE0\x9F\xBF", kReplacement, 1, false, false},
        {"four-byte overlong", "\xF0\x8F\xBF\xBF", kReplacement, 1, false, false},
        {"first surrogate", "\xED\xA0\x80", kReplacement, 1, false, false},
        {"last surrogate", "\xED\xBF\xBF", kReplacement, 1, false, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kReplacement, 1, false, false},
        {"F5", "\xF5\x80\x80\x80", kReplacement, 1, false, false},
        {"F8", "\xF8\x88\x80\x80\x80", kReplacement, 1, false, false},
        {"FF", "\xFF", kReplacement, 1, false, false},
        {"lead before ASCII",
         "\xC3"
         "A",
         kReplacement, 1, false, false},
        {"third byte no continuation",
         "\xE2\x82"
         "A",
         kReplacement, 1, false, false},
        {"fourth byte a new lead", "\xF0\x9F\x98\xC3\xBC", kReplacement, 1, false, false},
        // Sound so far, cut off by the end: a stream may still complete it.
        {"two-byte cut", "\xC3", kReplacement, 1, false, true},
        {"three-byte cut after one", "\xE2", kReplacement, 1, false, true},
        {"three-byte cut after two", "\xE2\x82", kReplacement, 1, false, true},
        {"four-byte cut after three", "\xF0\x9F\x98", kReplacement, 1, false, true},
        {"overlong start is no cut", "\xE0\x80", kReplacement, 1, false, false},
        {"surrogate start is no cut", "\xED\xA0", kReplacement, 1, false, false},
        {"out-of-range start is no cut", "\xF4\x90", kReplacement, 1, false, false},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const text::utf8::Character got = text::utf8::Decode(c.bytes);
        EXPECT_EQ(got.codePoint, c.codePoint);
        // A length of 1 on bad input matters to a caller that loops: it always advances, and it
        // skips no byte that could start a good character. After C3 41 the next step finds the A.
        EXPECT_EQ(got.length, c.length);
        EXPECT_EQ(got.valid, c.valid);
        // The second byte can already rule a start out. E0 80 is overlong whatever follows, so
        // waiting for more input would be pointless and cutShort stays false, while E2 82 may
        // still become the euro sign.
        EXPECT_EQ(got.cutShort, c.cutShort);
    }
    // Decoding starts at the given byte.
    EXPECT_EQ(text::utf8::Decode("Z\xC3\xBC", 1).codePoint, 0xFCu);
}

TEST(Utf8, AppendsTheShortestFormAndReplacesWhatIsNoCharacter) {
    // For example, FC is 11111100 in binary. Its low six bits 111100 go into BC and the remaining
    // 11 into C3. The last three rows are two surrogates and a value past 10FFFF, which come out
    // as EF BF BD, the replacement character.
    const struct {
        char32_t codePoint;
        std::string bytes;
    } cases[] = {
        {0, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xFC, "\xC3\xBC"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        // The leading x shows that Append adds to the string and does not overwrite it. It also
        // puts the new character at byte 1, where the decoding below starts.
        std::string out = "x";
        text::utf8::Append(out, c.codePoint);
        EXPECT_EQ(out, "x" + c.bytes) << std::hex << static_cast<unsigned>(c.codePoint);
        const auto back = text::utf8::Decode(out, 1);
        // This holds for the replaced values too, since EF BF BD is itself a valid three-byte
        // character.
        EXPECT_TRUE(back.valid);
        EXPECT_EQ(back.length, c.bytes.size());
    }
}

TEST(Utf8, FindsTheStartOfTheCharacterThatHoldsAByte) {
    //                 0  1   2   3   4   5   6   7   8   9   10  11
    const std::string text = "Z\xC3\xBC\x80\xE2\x82\xAC\xF0\x9F\x98\x80\xC3";
    // Bytes 1 and 2 are one character, so both give 1. The stray 80 at byte 3 stands for itself, 4
    // to 6 are the euro sign, 7 to 10 the emoji, and the unfinished C3 at 11 is its own start. The
    // text has 12 bytes, so positions 12 and 13 both give 12, its end.
    const std::size_t expected[] = {0, 1, 1, 3, 4, 4, 4, 7, 7, 7, 7, 11, 12, 12};
    for (std::size_t position = 0; position < std::size(expected); ++position) {
        EXPECT_EQ(text::utf8::CharacterStart(text, position), expected[position])
            << "byte " << position;
    }
    // A continuation byte right behind a complete character starts no one's character.
    EXPECT_EQ(text::utf8::CharacterStart("\xC3\xBC\xBC", 2), 2u);
    // With no bytes at all, the start and the end are both 0.
    EXPECT_EQ(text::utf8::CharacterStart("", 0), 0u);
}

}  // namespace
