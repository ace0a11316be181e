#include "xmlrpc/request_builder.h"

#include "xmlrpc/base64.h"
#include "xmlrpc/xml_escape.h"

namespace xmlrpc {

namespace {

// Replaces the first occurrence of placeholder at or after from; gives the position just
// past the inserted text, or npos when the placeholder does not occur.
std::size_t FillPlaceholder(std::string& text, const char* placeholder,
                            const std::string& replacement, std::size_t from = 0) {
    const std::size_t at = text.find(placeholder, from);
    if (at == std::string::npos) return std::string::npos;
    text.replace(at, 2, replacement);
    return at + replacement.size();
}

}  // namespace

std::string BuildParam(const std::string& valueText, const std::string& typeName) {
    std::string typed = kTypedValueTemplate;
    // Every "%t" of the template; the search goes on after the inserted name, so a
    // name that itself holds "%t" cannot make it run forever.
    std::size_t from = 0;
    while ((from = FillPlaceholder(typed, "%t", typeName, from)) != std::string::npos) {
    }
    FillPlaceholder(typed, "%v", valueText);
    std::string param = kParamTemplate;
    FillPlaceholder(param, "%v", typed);
    return param;
}

std::string BuildArgParam(const std::string& argument, bool asBase64) {
    if (asBase64) return BuildParam(Base64Encode(argument), kTypeBase64);
    return BuildParam(XmlEscape(argument), kTypeString);
}

std::string BuildFlagParam(bool flag) { return BuildParam(flag ? "1" : "0", kTypeBoolean); }

std::string BuildRequest(const std::string& methodName, const std::string& firstParam,
                         const std::string& secondParam) {
    std::string request = kRequestTemplate;
    FillPlaceholder(request, "%m", methodName);
    const std::size_t at = request.find("%p");
    if (at == std::string::npos) return request;
    request.erase(at, 2);
    if (firstParam.empty()) return request;
    std::string params = kParamListTemplate;
    FillPlaceholder(params, "%q", firstParam + secondParam);
    request.insert(at, params);
    return request;
}

}  // namespace xmlrpc
