/*
 * Turns a request body into a method name with parameters and builds the XML text of the answer.
 * ParseCall walks a rapidxml tree, and ReadValue copies it into nested values that do not point
 * into the parse buffer. The value functions return finished value elements; StructValue and
 * ArrayValue join these as they are, and AnswerBody wraps the outcome as a response or a fault.
 * Multicall unpacks its entries into calls, hands each readable one to the callback and packs the
 * answers in the same order.
 */
#include "xmlrpc_message.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <rapidxml.hpp>

namespace fldigi_sim {

namespace {

using Node = rapidxml::xml_node<char>;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The lengths are compared first, so "strings" does not match "string" and memcmp stays inside the
// name.
bool NameIs(const Node* node, const char* name) {
    return node->name_size() == std::strlen(name) &&
           std::memcmp(node->name(), name, node->name_size()) == 0;
}

// Only the five named entities are decoded; "&#65;" stays as it is, as Fldigi does.
std::string DecodeEntities(std::string_view text) {
    static constexpr struct {
        const char* entity;
        char c;
    } kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool decoded = false;
        if (text[i] == '&') {
            for (const auto& e : kEntities) {
                // A decoded entity is skipped whole and its result is not scanned again:
                // "&amp;lt;" becomes "&lt;" and goes no further. An ampersand that starts none of
                // the five is copied as it is.
                if (text.substr(i, std::strlen(e.entity)) == e.entity) {
                    out += e.c;
                    i += std::strlen(e.entity);
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded) out += text[i++];
    }
    return out;
}

// Text directly inside a node, from its data children (CDATA is not text here).
std::string NodeText(const Node* node) {
    // Child elements can split the text into several data nodes, so the pieces are joined in
    // order.
    std::string text;
    for (const Node* child = node->first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_data) text.append(child->value(), child->value_size());
    }
    return text;
}

const Node* FirstElement(const Node* node) {
    for (const Node* child = node->first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element) return child;
    }
    return nullptr;
}

bool HasCdata(const Node* node) {
    for (const Node* child = node->first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_cdata) return true;
    }
    return false;
}

RpcValue Scalar(RpcValue::Type type, std::string text) {
    RpcValue value;
    value.type = type;
    value.text = std::move(text);
    return value;
}

// Gives nothing for a missing node, an element of another name, or CDATA in the value or its type
// element. Callers store that nothing in its place, so the positions of the other parameters,
// items and members hold.
std::optional<RpcValue> ReadValue(const Node* value) {
    if (!value || !NameIs(value, "value")) return std::nullopt;
    const Node* typed = FirstElement(value);
    // A value without a type element is a string, as XML-RPC defines it; an empty value element
    // therefore reads as an empty string.
    if (!typed) {
        if (HasCdata(value)) return std::nullopt;
        return Scalar(RpcValue::Type::kString, DecodeEntities(NodeText(value)));
    }
    if (HasCdata(typed)) return std::nullopt;
    const std::string text = NodeText(typed);
    if (NameIs(typed, "string")) return Scalar(RpcValue::Type::kString, DecodeEntities(text));
    // The text of numbers and booleans is copied without a check, so "abc" in an int element still
    // reads as kInt; whoever uses the value must convert and check it.
    if (NameIs(typed, "i4") || NameIs(typed, "int")) return Scalar(RpcValue::Type::kInt, text);
    if (NameIs(typed, "boolean")) return Scalar(RpcValue::Type::kBoolean, text);
    if (NameIs(typed, "double")) return Scalar(RpcValue::Type::kDouble, text);
    if (NameIs(typed, "base64")) return Scalar(RpcValue::Type::kBase64, DecodeBase64(text));
    // An element of any other type name stays kOther, with no text or items, which differs from
    // the nothing given for an unreadable value.
    RpcValue nested = Scalar(RpcValue::Type::kOther, {});
    if (NameIs(typed, "array")) {
        nested.type = RpcValue::Type::kArray;
        // An array without a data element reads as an empty array. Each item goes through
        // ReadValue again, so nesting is handled by recursion.
        if (const Node* data = typed->first_node("data")) {
            for (const Node* item = data->first_node("value"); item;
                 item = item->next_sibling("value")) {
                nested.items.push_back(ReadValue(item));
            }
        }
    } else if (NameIs(typed, "struct")) {
        nested.type = RpcValue::Type::kStruct;
        for (const Node* member = typed->first_node("member"); member;
             member = member->next_sibling("member")) {
            const Node* name = member->first_node("name");
            // A member without a name is kept under an empty name, and one without a value is kept
            // with nothing as its value.
            nested.members.emplace_back(name ? DecodeEntities(NodeText(name)) : std::string(),
                                        ReadValue(member->first_node("value")));
        }
    }
    return nested;
}

// Two kinds of absence: a null pointer means no struct or no such member, while a pointer to an
// empty optional means the member is there but did not read. Of duplicate names the first wins.
// The pointer leads into value and is good only as long as value is.
const std::optional<RpcValue>* Member(const RpcValue& value, std::string_view name) {
    if (value.type != RpcValue::Type::kStruct) return nullptr;
    for (const auto& [memberName, member] : value.members) {
        if (memberName == name) return &member;
    }
    return nullptr;
}

// The entries of a multicall: its one parameter, an array; null when it has another shape.
const std::vector<std::optional<RpcValue>>* MulticallEntries(const RpcCall& call) {
    if (call.params.size() != 1 || !call.params[0] ||
        call.params[0]->type != RpcValue::Type::kArray) {
        return nullptr;
    }
    return &call.params[0]->items;
}

// The call one entry of a multicall stands for; nothing when it lacks methodName or
// params.
std::optional<RpcCall> MulticallEntry(const std::optional<RpcValue>& entry) {
    if (!entry) return std::nullopt;
    const auto* name = Member(*entry, "methodName");
    const auto* params = Member(*entry, "params");
    // The third test rejects a methodName that is present but unreadable. An unreadable params is
    // let through, and the call then has no parameters.
    if (!name || !params || !*name) return std::nullopt;
    RpcCall call{(*name)->text, {}};
    if (*params) call.params = (*params)->items;
    return call;
}

// Takes the first opening tag and the first closing tag after it; gives an empty string when
// either is missing.
std::string TextBetween(std::string_view body, const char* open, const char* close) {
    const std::size_t start = body.find(open);
    if (start == std::string_view::npos) return {};
    const std::size_t from = start + std::strlen(open);
    const std::size_t end = body.find(close, from);
    if (end == std::string_view::npos) return {};
    return std::string(body.substr(from, end - from));
}

}  // namespace

RpcCall ParseCall(std::string_view body) {
    RpcCall call;
    std::string buffer(body);  // rapidxml parses in place and needs the closing zero
    rapidxml::xml_document<char> document;
    try {
        // Entities are left untranslated so that DecodeEntities alone decides what is decoded.
        // Checking the closing tags makes a mismatched one a parse error, which leads to the
        // fallback below.
        document
            .parse<rapidxml::parse_no_entity_translation | rapidxml::parse_validate_closing_tags>(
                buffer.data());
    } catch (const rapidxml::parse_error&) {
        // Searches body rather than buffer, because the parser may have altered buffer before it
        // gave up.
        call.method = TextBetween(body, "<methodName>", "</methodName>");
        // One unreadable parameter stands for however many were sent. Multicall thus answers such
        // a body with "Invalid argument" and not with the "type error" meant for a call without
        // parameters.
        if (body.find("<param>") != std::string_view::npos) call.params.emplace_back();
        return call;
    }
    const Node* root = document.first_node("methodCall");
    // Well-formed XML with another root gives an empty method name and no parameters.
    if (!root) return call;
    if (const Node* name = root->first_node("methodName")) call.method = NodeText(name);
    if (const Node* params = root->first_node("params")) {
        for (const Node* param = params->first_node("param"); param;
             param = param->next_sibling("param")) {
            call.params.push_back(ReadValue(param->first_node("value")));
        }
    }
    return call;
}

RpcAnswer ValueAnswer(std::string value) {
    RpcAnswer answer;
    answer.value = std::move(value);
    return answer;
}

RpcAnswer FaultAnswer(std::string message, int code) {
    RpcAnswer answer;
    answer.fault = true;
    answer.faultCode = code;
    answer.faultMessage = std::move(message);
    return answer;
}

std::string AnswerBody(const RpcAnswer& answer) {
    return answer.fault ? FaultBody(answer.faultCode, answer.faultMessage)
                        : ResponseBody(answer.value);
}

std::vector<std::string> MulticallMethods(const RpcCall& call) {
    std::vector<std::string> names;
    const auto* entries = MulticallEntries(call);
    if (entries == nullptr) return names;
    for (const auto& entry : *entries) {
        const std::optional<RpcCall> inner = MulticallEntry(entry);
        // A malformed entry still takes its place, so index i here is entry i of the call.
        names.push_back(inner ? inner->method : std::string());
    }
    return names;
}

RpcAnswer Multicall(const RpcCall& call, const std::function<RpcAnswer(const RpcCall&)>& answer,
                    std::size_t leftOut) {
    if (call.params.empty()) return FaultAnswer("type error");
    const auto* entries = MulticallEntries(call);
    if (entries == nullptr) {
        return FaultAnswer(std::string(kMulticall) + ": Invalid argument (expected an array)");
    }
    std::vector<std::string> slots;
    // A fault in one entry fills that entry's place and does not stop the ones after it.
    for (const auto& entry : *entries) {
        const std::optional<RpcCall> inner = MulticallEntry(entry);
        const RpcAnswer one =
            inner ? answer(*inner)
                  : FaultAnswer(std::string(kMulticall) +
                                ": Invalid argument (expected a struct with members "
                                "methodName and params)");
        // A normal answer is wrapped in an array of one value, which lets the client tell it from
        // a fault struct.
        slots.push_back(one.fault ? StructValue({{"faultCode", IntValue(one.faultCode)},
                                                 {"faultString", StringValue(one.faultMessage)}})
                                  : ArrayValue({one.value}));
    }
    // Cut after every call has run. The minimum keeps the unsigned subtraction from wrapping: of 3
    // slots, leaving out 1 keeps 2, and leaving out 5 keeps none.
    slots.resize(slots.size() - std::min(leftOut, slots.size()));
    return ValueAnswer(ArrayValue(slots));
}

// Written without a type element, which ReadValue likewise takes for a string.
std::string StringValue(std::string_view text) { return "<value>" + EscapeXml(text) + "</value>"; }

std::string IntValue(long long number) {
    return "<value><i4>" + std::to_string(number) + "</i4></value>";
}

std::string BooleanValue(bool flag) {
    return flag ? "<value><boolean>1</boolean></value>" : "<value><boolean>0</boolean></value>";
}

std::string DoubleValue(double number) {
    char text[64];
    // Six decimals whatever the number: 7.5 is written as 7.500000. Text that would not fit is cut
    // at 63 characters.
    std::snprintf(text, sizeof text, "%f", number);
    return std::string("<value><double>") + text + "</double></value>";
}

std::string Base64Value(std::string_view bytes) {
    return "<value><base64>" + EncodeBase64Wrapped(bytes) + "</base64></value>";
}

std::string NoValue() { return "<value></value>"; }

// Names are escaped here but values are inserted as they stand, so each must already be a finished
// value element.
std::string StructValue(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string out = "<value><struct>";
    for (const auto& [name, value] : members) {
        out += "<member><name>" + EscapeXml(name) + "</name>" + value + "</member>";
    }
    return out + "</struct></value>";
}

std::string ArrayValue(const std::vector<std::string>& values) {
    std::string out = "<value><array><data>";
    for (const std::string& value : values) out += value;
    return out + "</data></array></value>";
}

std::string ResponseBody(std::string_view value) {
    std::string out = "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>\r\n\t";
    out += value;
    out += "\r\n</param></params></methodResponse>\r\n";
    return out;
}

std::string FaultBody(int code, std::string_view message) {
    std::string out = "<?xml version=\"1.0\"?>\r\n<methodResponse><fault>\r\n\t";
    // StringValue escapes the message, so callers pass plain text; escaping it beforehand would
    // show entities to the client.
    out += StructValue({{"faultCode", IntValue(code)}, {"faultString", StringValue(message)}});
    out += "\r\n</fault></methodResponse>\r\n";
    return out;
}

std::string EscapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string EncodeBase64Wrapped(std::string_view bytes) {
    std::string out;
    // Four characters for every 3 bytes, one line break for every 54 bytes (72 characters), and
    // room for a last partial group.
    out.reserve(bytes.size() / 3 * 4 + bytes.size() / 54 + 4);
    std::size_t lineLength = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The break comes before the next group, not after a full line: 54 bytes give one line
        // without a break, 55 give a break and four more characters.
        if (lineLength == 72) {
            out += '\n';
            lineLength = 0;
        }
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        // The unsigned cast keeps bytes from 0x80 up from spreading sign bits over the group. For
        // "Hi" the group is 0x486900, whose 6-bit parts 18, 6 and 36 give "SGk", and the missing
        // third byte gives "=".
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (n > 1) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (n > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += n > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[group & 63] : '=';
        lineLength += 4;
    }
    return out;
}

std::string DecodeBase64(std::string_view text) {
    std::string out;
    unsigned group = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const char* at = std::strchr(kAlphabet, c);
        // The zero test is needed because strchr finds the alphabet's own closing zero, which
        // would otherwise count as character 64.
        if (c == '\0' || !at) continue;
        group = (group << 6) | static_cast<unsigned>(at - kAlphabet);
        bits += 6;
        // Only the low bits of group still count; older ones shift out at the top. For "SGk=", S
        // and G make 12 bits and yield 0x48 with 4 left, k makes 10 and yields 0x69, and the 2
        // bits left over are dropped.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace fldigi_sim
