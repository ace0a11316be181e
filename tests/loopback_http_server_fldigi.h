// Replies exactly as Fldigi 4.1.23's XML-RPC server writes them, for the loopback server,
// the values and bodies written by the Fldigi simulator's own code (not the bridge's):
// HTTP/1.1 head with "Content-length" (lower-case l) and no Connection header, CRLF and
// a tab around the value, untyped strings with the five named entities, base64 wrapped
// with a bare LF every 72 characters, and a fault struct with an i4 code.
#pragma once

#include <map>
#include <string>

#include "fldigi-sim/xmlrpc_message.h"
#include "loopback_http_server.h"

namespace loopback::fldigi {

inline std::string HttpReply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nServer: XMLRPC++ 0.8\r\nContent-Type: text/xml\r\nContent-length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The typed values and the response body: the whole "<value>...</value>" goes in.
using fldigi_sim::Base64Value;
using fldigi_sim::EscapeXml;
using fldigi_sim::IntValue;
using fldigi_sim::NoValue;
using fldigi_sim::ResponseBody;
using fldigi_sim::StringValue;

// message is the fault string as it stands in the XML, entities and all.
inline std::string FaultBody(const std::string& message) {
    return "<?xml version=\"1.0\"?>\r\n<methodResponse><fault>\r\n\t<value><struct><member><name>"
           "faultCode</name><value><i4>-1</i4></value></member><member><name>faultString</"
           "name><value>" +
           message + "</value></member></struct></value>\r\n</fault></methodResponse>\r\n";
}

inline Reply Success(const std::string& valueElement) {
    return {Reply::Kind::kSend, HttpReply(ResponseBody(valueElement))};
}

inline Reply Fault(const std::string& message) {
    return {Reply::Kind::kSend, HttpReply(FaultBody(message))};
}

// Answers each method with its value element from the table, any other with a fault.
inline LoopbackHttpServer::Handler MethodTable(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const Request& request) {
        const auto found = values.find(request.method);
        if (found == values.end()) return Fault("No such method");
        return Success(found->second);
    };
}

}  // namespace loopback::fldigi
