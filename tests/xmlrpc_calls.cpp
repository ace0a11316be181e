/*
 * Makes one XML-RPC exchange at a time and turns the reply into a string or a flag. The string and
 * flag calls build their parameters, go through XmlRpcCall and read a value only if it left
 * LastCallFailed false. The outcome lives in unguarded globals that the next call overwrites, so
 * read them before calling again and keep calls on one thread.
 */
#include "xmlrpc_calls.h"

#include <utility>

#include "xmlrpc/http_post.h"
#include "xmlrpc/reply_reader.h"
#include "xmlrpc/request_builder.h"

namespace xmlrpc {

bool LastCallFailed = false;
std::int32_t LastFaultCode = 0;
std::string LastFaultString;
std::string LastResponse;

namespace {

// Empty text gives no element at all, rather than an element holding an empty string.
std::string ArgParam(const std::string& argument, bool asBase64) {
    return argument.empty() ? std::string() : BuildArgParam(argument, asBase64);
}

std::string CallForValue(const std::string& url, const std::string& methodName,
                         const std::string& firstParam, const std::string& secondParam) {
    // XmlRpcCall must run first, as it sets the LastCallFailed tested next. After a fault the
    // value is empty, but LastResponse still holds the fault's body.
    LastResponse = XmlRpcCall(url, methodName, firstParam, secondParam);
    return LastCallFailed ? std::string() : ReplyValue(LastResponse);
}

}  // namespace

std::string XmlRpcCall(const std::string& url, const std::string& methodName,
                       const std::string& firstParam, const std::string& secondParam) {
    LastFaultCode = 0;
    LastFaultString.clear();
    CallOutcome outcome = Exchange(url, BuildRequest(methodName, firstParam, secondParam));
    // No answer is recorded as code 999 with the fixed text; a fault, by contrast, is an answer
    // and keeps its own code and body.
    if (!outcome.Answered()) {
        LastCallFailed = true;
        LastFaultCode = kPostFailedCode;
        LastFaultString = kPostFailedText;
        return {};
    }
    LastCallFailed = outcome.fault;
    LastFaultCode = outcome.faultCode;
    LastFaultString = std::move(outcome.faultText);
    // A member of a local is not moved implicitly on return, so without std::move the body would
    // be copied.
    return std::move(outcome.body);
}

std::string CallString(const std::string& url, const std::string& methodName) {
    return CallStringArgs(url, methodName, {}, {}, false);
}

std::string CallStringArgs(const std::string& url, const std::string& methodName,
                           const std::string& firstArg, const std::string& secondArg,
                           bool asBase64) {
    return CallForValue(url, methodName, ArgParam(firstArg, asBase64),
                        ArgParam(secondArg, asBase64));
}

std::string CallStringFlagArg(const std::string& url, const std::string& methodName, bool flag) {
    // The flag does not pass through ArgParam, so false is handed to the builder just as true is.
    return CallForValue(url, methodName, BuildFlagParam(flag), {});
}

bool CallFlag(const std::string& url, const std::string& methodName) {
    return CallFlagArgs(url, methodName, {}, {});
}

bool CallFlagArgs(const std::string& url, const std::string& methodName,
                  const std::string& firstArg, const std::string& secondArg) {
    LastResponse =
        XmlRpcCall(url, methodName, ArgParam(firstArg, false), ArgParam(secondArg, false));
    // False can mean a failed call as well as a false reply; LastCallFailed tells them apart.
    return !LastCallFailed && ReplyFlag(LastResponse);
}

void ResetLastCall() {
    LastCallFailed = false;
    LastFaultCode = 0;
    LastFaultString.clear();
    LastResponse.clear();
}

}  // namespace xmlrpc
