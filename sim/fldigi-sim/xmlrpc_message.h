// XML-RPC bodies as Fldigi's server reads and writes them: a method call in, a
// response or a fault out, with Fldigi's exact layout and escaping.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fldigi_sim {

struct RpcValue {
    enum class Type { kString, kInt, kBoolean, kDouble, kBase64, kOther };
    Type type = Type::kString;
    // kString: the text with the five named entities decoded; kBase64: the decoded
    // bytes; kInt, kBoolean, kDouble: the element's text as sent.
    std::string text;
};

struct RpcCall {
    std::string method;
    std::vector<std::optional<RpcValue>> params;  // nothing for a value that does not read
};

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
