/*
 * Pins the exact bytes of a method call, so a change in spacing, quoting or element order shows up
 * as a failure. The param builders turn one value into a finished param element, and BuildRequest
 * then puts up to two of these into the envelope. An empty string stands for a parameter that is
 * not there.
 */
#include <gtest/gtest.h>

#include <string>

#include "xmlrpc/request_builder.h"

namespace {

TEST(BuildRequest, WritesTheExactBytesOfACallWithoutArguments) {
    EXPECT_EQ(xmlrpc::BuildRequest("log.get_call", "", ""),
              "<?xml version=\"1.0\"?><methodCall><methodName>log.get_call</methodName>"
              "</methodCall>");
}

TEST(BuildRequest, WritesTheExactBytesOfAFlagCall) {
    EXPECT_EQ(xmlrpc::BuildRequest("main.set_reverse", xmlrpc::BuildFlagParam(true), ""),
              "<?xml version=\"1.0\"?><methodCall><methodName>main.set_reverse</methodName>"
              "<params><param><value><boolean>1</boolean></value></param></params>"
              "</methodCall>");
}

// The second parameter is not moved up into first place, where the server would take it for
// another argument. With the first one missing, the params element is left out as well.
TEST(BuildRequest, DropsTheSecondParameterWhenTheFirstIsMissing) {
    const std::string second = xmlrpc::BuildArgParam("b", false);
    EXPECT_EQ(xmlrpc::BuildRequest("m", "", second),
              "<?xml version=\"1.0\"?><methodCall><methodName>m</methodName></methodCall>");
}

TEST(BuildRequest, PutsBothParametersInOneListInOrder) {
    const std::string first = xmlrpc::BuildArgParam("a", false);
    const std::string second = xmlrpc::BuildArgParam("b", false);
    EXPECT_EQ(xmlrpc::BuildRequest("m", first, second),
              "<?xml version=\"1.0\"?><methodCall><methodName>m</methodName><params>"
              "<param><value><string>a</string></value></param>"
              "<param><value><string>b</string></value></param></params></methodCall>");
}

TEST(BuildParam, FillsTypeNameTwiceAndValueOnce) {
    struct Case {
        std::string param;
        std::string expected;
    };
    // String values are XML-escaped, but base64 encodes the raw bytes: the "<" in "foo<" becomes
    // PA==, not the encoding of "&lt;". The last row passes a placeholder as the type name, which
    // must also come out unfilled in both tags.
    const Case cases[] = {
        {xmlrpc::BuildFlagParam(false), "<param><value><boolean>0</boolean></value></param>"},
        {xmlrpc::BuildArgParam("<a & 'b'>", false),
         "<param><value><string>&lt;a &amp; &apos;b&apos;&gt;</string></value></param>"},
        {xmlrpc::BuildArgParam("foo<", true),
         "<param><value><base64>Zm9vPA==</base64></value></param>"},
        // Placeholders inside the value are not filled again.
        {xmlrpc::BuildArgParam("%v%t%q", false),
         "<param><value><string>%v%t%q</string></value></param>"},
        {xmlrpc::BuildParam("x", "%t"), "<param><value><%t>x</%t></value></param>"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.param, c.expected);
}

}  // namespace
