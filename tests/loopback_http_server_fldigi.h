// Replies exactly as Fldigi 4.1.23's XML-RPC server writes them, for the loopback server:
// HTTP/1.1 head with "Content-length" (lower-case l) and no Connection header, CRLF and
// a tab around the value, untyped strings with the five named entities, base64 wrapped
// with a bare LF every 72 characters, and a fault struct with an i4 code.
#pragma once

#include <map>
#include <string>

#include "loopback_http_server.h"

namespace loopback::fldigi {

inline std::string HttpReply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nServer: XMLRPC++ 0.8\r\nContent-Type: text/xml\r\nContent-length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// valueElement is the whole "<value>...</value>".
inline std::string SuccessBody(const std::string& valueElement) {
    return "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>\r\n\t" + valueElement +
           "\r\n</param></params></methodResponse>\r\n";
}

inline std::string FaultBody(const std::string& message) {
    return "<?xml version=\"1.0\"?>\r\n<methodResponse><fault>\r\n\t<value><struct><member><name>"
           "faultCode</name><value><i4>-1</i4></value></member><member><name>faultString</"
           "name><value>" +
           message + "</value></member></struct></value>\r\n</fault></methodResponse>\r\n";
}

inline std::string Escaped(const std::string& text) {
    std::string out;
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

inline std::string StringValue(const std::string& text) {
    return "<value>" + Escaped(text) + "</value>";
}

inline std::string I4Value(int number) {
    return "<value><i4>" + std::to_string(number) + "</i4></value>";
}

inline std::string NoResultValue() { return "<value></value>"; }

// Written here rather than taken from the code under test.
inline std::string Base64Value(const std::string& bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
        encoded += kAlphabet[group >> 18 & 63];
        encoded += kAlphabet[group >> 12 & 63];
        encoded += i + 1 < bytes.size() ? kAlphabet[group >> 6 & 63] : '=';
        encoded += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    std::string wrapped;
    for (std::size_t i = 0; i < encoded.size(); i += 72) {
        wrapped += encoded.substr(i, 72);
        if (i + 72 < encoded.size()) wrapped += '\n';
    }
    return "<value><base64>" + wrapped + "</base64></value>";
}

inline Reply Success(const std::string& valueElement) {
    return {Reply::Kind::kSend, HttpReply(SuccessBody(valueElement))};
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
