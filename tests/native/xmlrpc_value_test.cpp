// Values read by their shape: the scalar a value element holds, and the one value of a
// single call's reply. Whatever has another shape gives no value, so no markup is ever
// passed on as text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fldigi-sim/xmlrpc_message.h"
#include "xmlrpc/value_reader.h"

namespace {

using Type = xmlrpc::ScalarValue::Type;

TEST(ScalarValue, TextOfEachScalarTypeAndNothingForAnyOtherShape) {
    // Builds 5000 values inside each other. The reader must refuse this input and return, which a
    // reader descending one call per level might not survive.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<value>";
    deep += "DL1ABC";
    for (int i = 0; i < 5000; ++i) deep += "</value>";
    struct Case {
        const char* name;
        std::string element;
        // An empty optional means the reader must return nothing. Text is then not compared.
        std::optional<Type> type;  // none: no value
        std::string text;
    };
    // Blanks count differently by type: in an untyped value they belong to the text, so " 599 "
    // keeps them, while an int is trimmed to "7" and blanks around its element are ignored.
    // Numbers and booleans stay text, and base64 is returned decoded. From "an array" on, each row
    // has a shape that gives no value, even where readable text such as DL1ABC lies inside.
    const Case cases[] = {
        {"untyped, as Fldigi sends strings", "<value>a &lt;b&gt; &amp; c</value>", Type::kString,
         "a <b> & c"},
        {"untyped empty", "<value></value>", Type::kString, ""},
        {"untyped blanks kept", "<value> 599 </value>", Type::kString, " 599 "},
        {"string", "<value><string>Z\xC3\xBCrich &quot;</string></value>", Type::kString,
         "Z\xC3\xBCrich \""},
        {"empty string element", "<value><string/></value>", Type::kString, ""},
        {"i4", "<value><i4>1</i4></value>", Type::kInt, "1"},
        {"int with blanks around", "<value>\r\n\t<int> 7 </int>\n</value>", Type::kInt, "7"},
        {"double", "<value><double>14070.5</double></value>", Type::kDouble, "14070.5"},
        {"boolean", "<value><boolean>0</boolean></value>", Type::kBoolean, "0"},
        {"base64", "<value><base64>Q1EgQ1E=</base64></value>", Type::kBase64, "CQ CQ"},
        {"base64 wrapped", "<value><base64>Q1Eg\nQ1E=\n</base64></value>", Type::kBase64, "CQ CQ"},
        {"empty base64", "<value><base64></base64></value>", Type::kBase64, ""},
        {"an array", "<value><array><data><value>DL1ABC</value></data></array></value>",
         std::nullopt, ""},
        {"a struct",
         "<value><struct><member><name>a</name><value>1</value></member></struct></value>",
         std::nullopt, ""},
        {"a value in the value", "<value><value>DL1ABC</value></value>", std::nullopt, ""},
        {"values thousands deep", deep, std::nullopt, ""},
        {"an unknown type", "<value><dateTime.iso8601>20261230T12:00:00</dateTime.iso8601></value>",
         std::nullopt, ""},
        {"markup in the text", "<value>DL1<b>ABC</b></value>", std::nullopt, ""},
        {"markup in a string", "<value><string>DL1<b/></string></value>", std::nullopt, ""},
        {"two elements", "<value><string>a</string><string>b</string></value>", std::nullopt, ""},
        {"closed as another type", "<value><string>a</i4></value>", std::nullopt, ""},
        {"left open", "<value><string>a</value>", std::nullopt, ""},
        {"text beside an element", "<value>x<i4>1</i4></value>", std::nullopt, ""},
        {"no value element", "<string>a</string>", std::nullopt, ""},
        {"nothing", "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto scalar = xmlrpc::ReadScalarValue(c.element);
        // Has to be an ASSERT: once both sides agree, a filled scalar guarantees that the expected
        // type is filled too, and the lines below may dereference both.
        ASSERT_EQ(scalar.has_value(), c.type.has_value()) << c.name;
        if (!scalar) continue;
        EXPECT_EQ(scalar->type, *c.type) << c.name;
        EXPECT_EQ(scalar->text, c.text) << c.name;
    }
}

// ReplyParamValue returns the value element with its tags and does not judge what is inside, so an
// array passes through unchanged. Its result has the form that ReadScalarValue takes as input.
TEST(ScalarValue, ASingleReplysValueIsItsParametersValueElement) {
    const std::string value = "<value><array><data><value>1</value></data></array></value>";
    EXPECT_EQ(xmlrpc::ReplyParamValue(fldigi_sim::ResponseBody(fldigi_sim::StringValue("rx"))),
              "<value>rx</value>");
    EXPECT_EQ(xmlrpc::ReplyParamValue(fldigi_sim::ResponseBody(value)), value);
    // A fault reply does contain a value element, but not as a parameter, so it must not pass for
    // a result.
    EXPECT_EQ(xmlrpc::ReplyParamValue(fldigi_sim::FaultBody(-1, "busy")), std::nullopt);
    // The text "rx" has arrived, but nothing shows that it is complete, so a reply cut off here
    // gives no value.
    EXPECT_EQ(xmlrpc::ReplyParamValue("<methodResponse><params><param><value>rx"), std::nullopt);
    EXPECT_EQ(xmlrpc::ReplyParamValue("<html>404</html>"), std::nullopt);
}

}  // namespace
