// XML-RPC bodies as Fldigi's server reads and writes them: a method call in, a
// response or a fault out, with Fldigi's exact layout and escaping.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fldigi_sim {

struct RpcValue {
    enum class Type { kString, kInt, kBoolean, kDouble, kBase64, kArray, kStruct, kOther };
    Type type = Type::kString;
    // kString: the text with the five named entities decoded; kBase64: the decoded
    // bytes; kInt, kBoolean, kDouble: the element's text as sent.
    std::string text;
    // kArray: the values in order; kStruct: the members in order. Nothing for a value
    // that does not read.
    std::vector<std::optional<RpcValue>> items;
    std::vector<std::pair<std::string, std::optional<RpcValue>>> members;
};

struct RpcCall {
    std::string method;
    std::vector<std::optional<RpcValue>> params;  // nothing for a value that does not read
};

// What one call gives: its value element, or a fault.
struct RpcAnswer {
    std::string value;
    bool fault = false;
    int faultCode = -1;
    std::string faultMessage;  // as text, escaped when written
};
RpcAnswer ValueAnswer(std::string value);
RpcAnswer FaultAnswer(std::string message, int code = -1);
// The response or fault body of an answer.
std::string AnswerBody(const RpcAnswer& answer);

inline constexpr char kMulticall[] = "system.multicall";

// The method names inside a system.multicall call, in order; an empty name for an entry
// that is no struct with a methodName string.
std::vector<std::string> MulticallMethods(const RpcCall& call);

// system.multicall as Fldigi's server (XmlRpc++ 0.8) carries it out: one parameter, an
// array of structs with the members methodName and params; each gives an array of one
// value in its place, or a struct with faultCode and faultString. answer runs each call.
// leftOut places at the end are not written (every call is still carried out), as by a
// server that miscounts.
RpcAnswer Multicall(const RpcCall& call, const std::function<RpcAnswer(const RpcCall&)>& answer,
                    std::size_t leftOut = 0);

// A body that is no well-formed XML still gives the text of its first <methodName>
// element, and its parameters count as present but unreadable.
RpcCall ParseCall(std::string_view body);

// The typed <value> elements of a reply.
std::string StringValue(std::string_view text);
std::string IntValue(long long number);
std::string BooleanValue(bool flag);
std::string DoubleValue(double number);
std::string Base64Value(std::string_view bytes);
std::string NoValue();
std::string StructValue(const std::vector<std::pair<std::string, std::string>>& members);
std::string ArrayValue(const std::vector<std::string>& values);

std::string ResponseBody(std::string_view value);
std::string FaultBody(int code, std::string_view message);

// & < > " ' become their named entities; every other byte stays as it is.
std::string EscapeXml(std::string_view text);
// Standard base64 with a bare "\n" after every 72 characters (none after the last line).
std::string EncodeBase64Wrapped(std::string_view bytes);
// Skips characters outside the alphabet and stops at the first "=".
std::string DecodeBase64(std::string_view text);

}  // namespace fldigi_sim
