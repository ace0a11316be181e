// The system.multicall request as it goes out and its reply read slot by slot, against
// bodies as Fldigi's server writes them (the simulator's code) and bodies no Fldigi sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fldigi-sim/xmlrpc_message.h"
#include "xmlrpc/multicall.h"
#include "xmlrpc/value_reader.h"

namespace {

using Kind = xmlrpc::MulticallSlot::Kind;
namespace sim = fldigi_sim;

// Checks the request twice: byte for byte, and by parsing it with the simulator. The name "c&d"
// comes back whole only if it was escaped on the way out.
TEST(Multicall, RequestHoldsOneStructPerMethodWithEmptyParams) {
    EXPECT_EQ(xmlrpc::BuildMulticallRequest({"main.get_trx_status", "log.get_call"}),
              "<?xml version=\"1.0\"?><methodCall><methodName>system.multicall</methodName>"
              "<params><param><value><array><data>"
              "<value><struct><member><name>methodName</name><value><string>main.get_trx_status"
              "</string></value></member><member><name>params</name><value><array><data></data>"
              "</array></value></member></struct></value>"
              "<value><struct><member><name>methodName</name><value><string>log.get_call"
              "</string></value></member><member><name>params</name><value><array><data></data>"
              "</array></value></member></struct></value>"
              "</data></array></value></param></params></methodCall>");
    // Read back as Fldigi's server reads it: the names in order, nothing else.
    const auto call = sim::ParseCall(xmlrpc::BuildMulticallRequest({"a.b", "c&d", "e.f"}));
    EXPECT_EQ(call.method, "system.multicall");
    EXPECT_EQ(sim::MulticallMethods(call), (std::vector<std::string>{"a.b", "c&d", "e.f"}));
    ASSERT_EQ(call.params.size(), 1u);
    // The order of the members matters here: methodName comes first and params second. The params
    // array must be present even though it is empty.
    for (const auto& entry : call.params[0]->items) {
        ASSERT_EQ(entry->members.size(), 2u);
        EXPECT_EQ(entry->members[1].second->type, sim::RpcValue::Type::kArray);
        EXPECT_TRUE(entry->members[1].second->items.empty());
    }
}

// A successful call's result sits in an array of exactly one element. This wrapping is what tells
// a returned value from a fault.
std::string Slot(const std::string& value) { return sim::ArrayValue({value}); }
// A fault stands in its place as a bare struct, without the one-element array around it.
std::string FaultSlot(const std::string& text) {
    return sim::StructValue(
        {{"faultCode", sim::IntValue(-1)}, {"faultString", sim::StringValue(text)}});
}
// Puts the places into the outer array and the usual response envelope. A single "rx" thus arrives
// as an array within an array.
std::string Reply(const std::vector<std::string>& slots) {
    return sim::ResponseBody(sim::ArrayValue(slots));
}

// The text must occur in the body. Otherwise find returns npos, substr returns the whole body, and
// the case would test an uncut reply.
std::string CutBefore(const std::string& body, const std::string& text) {
    return body.substr(0, body.find(text));
}

// What one place must yield. For kNothing the text is empty, which also checks that no fault text
// was set.
struct Expected {
    Kind kind;
    std::string text;  // kValue: the scalar the slot's value holds; kFault: the fault text
};

// A place of the wrong shape becomes kNothing and keeps its position, so the places after it still
// match their calls. A bare value, an empty array, an array of two and a struct without fault
// members are such shapes.
TEST(Multicall, ReplyIsReadSlotBySlot) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<Expected> slots;  // three are asked for
    };
    const Case cases[] = {
        {"untyped, i4 and base64 as Fldigi sends them",
         Reply({Slot(sim::StringValue("a<b")), Slot(sim::IntValue(1)),
                Slot(sim::Base64Value("Z\xC3\xBCrich"))}),
         {{Kind::kValue, "a<b"}, {Kind::kValue, "1"}, {Kind::kValue, "Z\xC3\xBCrich"}}},
        {"typed strings and an empty base64",
         Reply({Slot("<value><string>rx</string></value>"),
                Slot("<value><base64></base64></value>"),
                Slot("<value><string></string></value>")}),
         {{Kind::kValue, "rx"}, {Kind::kValue, ""}, {Kind::kValue, ""}}},
        {"a fault in the middle place",
         Reply({Slot(sim::StringValue("rx")), FaultSlot("no.such_method: unknown method name"),
                Slot(sim::StringValue("BPSK31"))}),
         {{Kind::kValue, "rx"},
          {Kind::kFault, "no.such_method: unknown method name"},
          {Kind::kValue, "BPSK31"}}},
        {"places of the wrong shape",
         Reply({sim::StringValue("bare"), sim::ArrayValue({}),
                sim::ArrayValue({sim::StringValue("one"), sim::StringValue("two")})}),
         {{Kind::kNothing, ""}, {Kind::kNothing, ""}, {Kind::kNothing, ""}}},
        {"a struct that is no fault, then a sound place",
         Reply({sim::StructValue({{"x", sim::IntValue(1)}}), Slot(sim::StringValue("ok")),
                sim::StructValue(
                    {{"faultCode", sim::IntValue(2)}, {"faultString", sim::StringValue("busy")}})}),
         {{Kind::kNothing, ""}, {Kind::kValue, "ok"}, {Kind::kFault, "busy"}}},
        {"blanks between the elements",
         "<methodResponse><params><param>\r\n\t<value>\n <array> <data>\r\n<value><array><data>"
         "\t<value>rx</value>\n</data></array></value>\r\n<value><array><data><value>tx</value>"
         "</data></array></value> <value><array><data><value>1</value></data></array></value>"
         "\r\n</data></array></value></param>",
         {{Kind::kValue, "rx"}, {Kind::kValue, "tx"}, {Kind::kValue, "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto slots = xmlrpc::ReadMulticallReply(c.body, 3);
        // These are ASSERTs because the loop below dereferences the result and indexes it up to 2.
        ASSERT_TRUE(slots.has_value());
        ASSERT_EQ(slots->size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const xmlrpc::MulticallSlot& slot = (*slots)[i];
            EXPECT_EQ(slot.kind, c.slots[i].kind) << i;
            std::string text = slot.faultText;
            if (slot.kind == Kind::kValue) {
                // The slot holds the value element with its markup, not its text, so it takes the
                // scalar reader to get from <value><i4>1</i4></value> to "1".
                const auto scalar = xmlrpc::ReadScalarValue(slot.value);
                ASSERT_TRUE(scalar.has_value()) << i << ": " << slot.value;
                text = scalar->text;
            }
            EXPECT_EQ(text, c.slots[i].text) << i;
        }
    }
    // The second fault has an empty value element as its faultString. Its code 2 must be read all
    // the same.
    const auto codes = xmlrpc::ReadMulticallReply(
        Reply({FaultSlot("x: unknown method name"),
               sim::StructValue({{"faultCode", sim::IntValue(2)}, {"faultString", "<value/>"}})}),
        2);
    ASSERT_TRUE(codes.has_value());
    EXPECT_EQ((*codes)[0].faultCode, -1);
    EXPECT_EQ((*codes)[1].faultCode, 2);
}

// A fault for the whole call, as from a server that does not know system.multicall, gives no
// result at all. This differs from a fault in one place, which gives a full list with one kFault
// slot.
TEST(Multicall, ReplyThatCarriesNoCallsGivesNothing) {
    const std::string cases[] = {
        sim::FaultBody(-1, "system.multicall: unknown method name"),
        sim::ResponseBody(sim::StringValue("not an array")),
        sim::ResponseBody(sim::StructValue({{"a", sim::IntValue(1)}})),
        "<html><body>404 Not Found</body></html>",
        "",
    };
    for (const std::string& body : cases) {
        EXPECT_FALSE(xmlrpc::ReadMulticallReply(body, 2).has_value()) << body;
    }
}

// Three calls asked: an answer of any other number of places answers another batch, and
// read by position its values would land in the wrong reads.
TEST(Multicall, ReplyWithAnotherNumberOfPlacesGivesNothing) {
    // The three values differ, so a list that lost its first place is not the same as one that
    // lost its last.
    const std::string a = Slot(sim::StringValue("rx"));
    const std::string b = Slot(sim::IntValue(1));
    const std::string c = Slot(sim::StringValue("DL1ABC"));
    const std::string fault = FaultSlot("busy");
    // The count must match whatever the places hold: two faults do not answer three calls. In the
    // last row all three places are whole and only the closing tags of the outer array are gone,
    // since rfind finds the last </data>. That reply is refused as well.
    const std::pair<const char*, std::string> cases[] = {
        {"none", Reply({})},
        {"one short at the back", Reply({a, b})},
        {"one short at the front", Reply({b, c})},
        {"a fault short", Reply({fault, fault})},
        {"one long at the back", Reply({a, b, c, c})},
        {"one long at the front", Reply({a, a, b, c})},
        {"cut inside the last place", CutBefore(Reply({a, b, c}), "DL1ABC")},
        {"the array left open", Reply({a, b, c}).substr(0, Reply({a, b, c}).rfind("</data>"))},
    };
    for (const auto& [name, body] : cases) {
        EXPECT_FALSE(xmlrpc::ReadMulticallReply(body, 3).has_value()) << name;
    }
    // The counter-check: the same three places in a complete reply are accepted, so the refusals
    // above come from the count or the cut, not from the places themselves.
    EXPECT_TRUE(xmlrpc::ReadMulticallReply(Reply({a, b, c}), 3).has_value());
}

}  // namespace
