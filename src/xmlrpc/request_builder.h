// Building XML-RPC request texts by filling fixed templates; no XML writer is involved.
#pragma once

#include <string>

namespace xmlrpc {

// The templates, used verbatim. Placeholders are two characters: "%m" method name,
// "%p" parameter list, "%q" parameter elements, "%v" value text, "%t" type name.
inline constexpr char kRequestTemplate[] =
    "<?xml version=\"1.0\"?><methodCall><methodName>%m</methodName>%p</methodCall>";
inline constexpr char kParamListTemplate[] = "<params>%q</params>";
inline constexpr char kParamTemplate[] = "<param><value>%v</value></param>";
inline constexpr char kTypedValueTemplate[] = "<%t>%v</%t>";

// Type names written into requests.
inline constexpr char kTypeString[] = "string";
inline constexpr char kTypeBase64[] = "base64";
inline constexpr char kTypeBoolean[] = "boolean";

// One finished "<param>" element. An empty text stands for a missing parameter.
std::string BuildParam(const std::string& valueText, const std::string& typeName);

// A text argument: base64-encoded with type "base64", or escaped with type "string".
std::string BuildArgParam(const std::string& argument, bool asBase64);

// A flag argument: "<boolean>1</boolean>" or "<boolean>0</boolean>".
std::string BuildFlagParam(bool flag);

// The whole request. The method name goes in unchanged and must not contain "%". With an
// empty first parameter the request has no "<params>" element and the second is dropped.
std::string BuildRequest(const std::string& methodName, const std::string& firstParam,
                         const std::string& secondParam);

}  // namespace xmlrpc
