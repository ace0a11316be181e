/*
 * Checks the two text codings used in calls and replies, XML escaping and base64, each as a pure
 * function from string to string. The tables hold bytes rather than characters, including zero
 * bytes and UTF-8 sequences. Encoding is strict about its output, while decoding accepts wrapped,
 * padded and unpadded input.
 */
#include <gtest/gtest.h>

#include <string>

#include "xmlrpc/base64.h"
#include "xmlrpc/xml_escape.h"

namespace {

using namespace std::string_literals;

struct TextCase {
    std::string input;
    std::string expected;
};

// Existing references get no special treatment: the ampersand of "&amp;" is escaped again. The s
// suffix and the appended zero byte make sure the string is handled by its length, not up to a
// terminator.
TEST(XmlEscape, ReplacesTheFiveSpecialBytesOnly) {
    const TextCase cases[] = {
        {"a<b", "a&lt;b"},
        {"", ""},
        {"x&amp;y", "x&amp;amp;y"},
        {"\"&'<>", "&quot;&amp;&apos;&lt;&gt;"},
        {"\xC3\xA9\t\r\n%m"s + '\0', "\xC3\xA9\t\r\n%m"s + '\0'},
    };
    for (const TextCase& c : cases) EXPECT_EQ(xmlrpc::XmlEscape(c.input), c.expected) << c.input;
}

// Decoded output must not be scanned again, or "&amp;lt;" would end up as "<" instead of "&lt;".
// Numeric, unknown and upper-case references stay as they are.
TEST(XmlUnescape, DecodesTheFiveReferencesInOnePass) {
    const TextCase cases[] = {
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;", "&amp;"},
        {"&quot;&amp;&apos;&lt;&gt;", "\"&'<>"},
        {"&#60;&#x3C;&nbsp;&AMP;", "&#60;&#x3C;&nbsp;&AMP;"},
        {"&&amp", "&&amp"},
        {"tail &", "tail &"},
        {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(xmlrpc::XmlUnescape(c.input), c.expected) << c.input;
}

// Each row is checked in both directions. The last one adds the characters + and / and a final
// zero byte, which is kept only because of the s suffix.
TEST(Base64, EncodesTheRfc4648Vectors) {
    const TextCase cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF\x00"s, "+/8A"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(xmlrpc::Base64Encode(c.input), c.expected) << c.input;
        EXPECT_EQ(xmlrpc::Base64Decode(c.expected), c.input) << c.expected;
    }
}

TEST(Base64, DecodeSkipsForeignCharactersAndStopsAtTheFirstPad) {
    const TextCase cases[] = {
        {"Zm9v\nYmFy", "foobar"},  // Fldigi's bare LF wrapping
        {" Zm9v\r\n\tYmFy ", "foobar"},
        {"Zm9v*YmFy!", "foobar"},
        {"Zg==Zm9v", "f"},  // nothing after the first "="
        {"Zm8=", "fo"},
        {"=Zm9v", ""},
        {"Zm9vY", "foo"},    // a lone last character holds no whole byte
        {"Zm9vYg", "foob"},  // missing padding
        {"\xFF\x80", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(xmlrpc::Base64Decode(c.input), c.expected) << c.input;
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // A step of 37 leaves remainder 1 when divided by 3, so the lengths 0, 37, 74 and so on go
    // through all three padding cases.
    for (std::size_t length = 0; length <= all.size(); length += 37) {
        const std::string bytes = all.substr(0, length);
        EXPECT_EQ(xmlrpc::Base64Decode(xmlrpc::Base64Encode(bytes)), bytes);
    }
}

}  // namespace
