/*
 * Checks how a single value, number, flag or fault is taken out of a reply body. The readers are
 * plain functions on the reply text and share no state, so the tables can be extended in any
 * order. They look for tags as text and do not parse the XML, which is why malformed and nested
 * input has a defined result here. Hand-written snippets fix the edge cases, and replies built by
 * the loopback server's Fldigi helpers show that its real forms are read too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "loopback_http_server_fldigi.h"
#include "xmlrpc/reply_reader.h"

namespace {

namespace fldigi = loopback::fldigi;

// One row for ReplyValue: the reply text and the value it must give. The name appears in the
// failure message.
struct ValueCase {
    const char* name;
    std::string reply;
    std::string expected;
};

TEST(ReplyValue, ReadsTypedAndUntypedValues) {
    // The rows fix an order of preference: base64, then string, then the bare value. An element of
    // the preferred type decides the result even when it is empty or never closed, so the "v"
    // after an empty string element is not used. The search stops at the first closing tag, which
    // cuts a nested value to "<array><value>a".
    const ValueCase cases[] = {
        {"untyped single byte", "<value>x</value>", "x"},
        {"empty value pair", "<value></value>", ""},
        {"untyped value is unescaped", "<value>x &amp; y &lt;z&gt;</value>", "x & y <z>"},
        {"string is unescaped", "<value><string>x &amp; y</string></value>", "x & y"},
        {"empty string wins over value", "<value><string></string>v</value>", ""},
        {"base64 wins over string", "<value><string>s</string><base64>Zm9v</base64></value>",
         "foo"},
        {"empty base64 ends the reading", "<value><base64></base64>v</value>", ""},
        {"base64 without close ends the reading", "<value><base64>Zm9v</value>", ""},
        {"other type keeps its tags", "<value><i4>5</i4></value>", "<i4>5</i4>"},
        {"nested value ends at first close", "<value><array><value>a</value></array></value>",
         "<array><value>a"},
        {"close before open", "</value><value>x", ""},
        {"adjacent tags have no content", "<value>", ""},
        {"tags are case-sensitive", "<VALUE>x</VALUE><String>y</String>", ""},
        {"no tags", "HTTP body without XML", ""},
        {"empty reply", "", ""},
        {"numeric references stay", "<value>&#65;</value>", "&#65;"},
    };
    for (const ValueCase& c : cases) EXPECT_EQ(xmlrpc::ReplyValue(c.reply), c.expected) << c.name;
}

TEST(ReplyValue, ReadsFldigiReplies) {
    const std::string text = "DL1ABC & <Jos\xC3\xA9> \"it's\"";
    EXPECT_EQ(xmlrpc::ReplyValue(fldigi::ResponseBody(fldigi::StringValue(text))), text);
    EXPECT_EQ(xmlrpc::ReplyValue(fldigi::ResponseBody(fldigi::NoValue())), "");

    std::string received;
    // Since 7 and 256 share no factor, the first 256 steps produce each byte value once, and the
    // rest repeat from the start.
    for (int i = 0; i < 300; ++i) received += static_cast<char>((i * 7) & 0xFF);
    const std::string wrapped = fldigi::ResponseBody(fldigi::Base64Value(received));
    // Makes sure the helper really broke the base64 text into lines. Without a line feed the next
    // check would say nothing about wrapped input.
    ASSERT_NE(wrapped.find('\n', wrapped.find("<base64>")), std::string::npos);
    EXPECT_EQ(xmlrpc::ReplyValue(wrapped), received);
    EXPECT_EQ(xmlrpc::ReplyValue(fldigi::ResponseBody(fldigi::Base64Value(""))), "");
}

TEST(ReplyI4AndFlag, ReadTheI4Element) {
    struct Case {
        std::string reply;
        std::int32_t i4;
        bool flag;
    };
    // A missing or empty i4 gives kNoI4, while text that is no number or does not fit 32 bits
    // gives 0. The flag compares the text and not the number: "01" reads as 1, yet its flag is
    // false. The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit
    // int literal.
    const Case cases[] = {
        {"<value>1</value>", xmlrpc::kNoI4, false},
        {"<i4></i4>", xmlrpc::kNoI4, false},
        {"<i4>abc</i4>", 0, false},
        {"<i4>-3</i4>", -3, false},
        {"<i4>1</i4>", 1, true},
        {"<i4>0</i4>", 0, false},
        {"<i4>01</i4>", 1, false},
        {"<i4>true</i4>", 0, false},
        {"<i4> 1</i4>", 0, false},
        {"<i4>+7</i4>", 7, false},
        {"<i4>+-7</i4>", 0, false},
        {"<i4>2147483647</i4>", 2147483647, false},
        {"<i4>-2147483648</i4>", -2147483647 - 1, false},
        {"<i4>2147483648</i4>", 0, false},
        {"<value><boolean>1</boolean></value>", xmlrpc::kNoI4, false},
        {fldigi::ResponseBody(fldigi::IntValue(1)), 1, true},
        {fldigi::ResponseBody(fldigi::IntValue(0)), 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xmlrpc::ReplyI4(c.reply), c.i4) << c.reply;
        EXPECT_EQ(xmlrpc::ReplyFlag(c.reply), c.flag) << c.reply;
    }
}

// The fault code needs no reader of its own, since ReplyI4 finds it as the i4 element of the
// fault. The message may be untyped or a string element, and without a faultString member the
// fault's plain value is used.
TEST(FaultReply, IsRecognisedAndGivesCodeAndMessage) {
    const std::string fault = fldigi::FaultBody(fldigi::EscapeXml("No such <method> & more"));
    EXPECT_TRUE(xmlrpc::IsFaultReply(fault));
    EXPECT_EQ(xmlrpc::ReplyI4(fault), -1);
    EXPECT_EQ(xmlrpc::ReplyFaultString(fault), "No such <method> & more");
    EXPECT_EQ(xmlrpc::ReplyFaultString(
                  "<fault><value><struct><member><name>faultString</name><value><string>typed"
                  "</string></value></member></struct></value></fault>"),
              "typed");
    EXPECT_EQ(xmlrpc::ReplyFaultString("<fault><value>bare</value></fault>"), "bare");

    // The word as a value is not the tag, and the tag is matched case-sensitively.
    EXPECT_FALSE(xmlrpc::IsFaultReply(fldigi::ResponseBody(fldigi::StringValue("fault"))));
    EXPECT_FALSE(xmlrpc::IsFaultReply("<Fault>"));
}

}  // namespace
