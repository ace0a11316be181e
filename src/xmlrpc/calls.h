// XML-RPC calls: build the request, post it, keep the outcome in the last-call record and
// read the value out of the reply. Calls are synchronous, one at a time, on the GUI
// thread; nothing is retried or cached.
#pragma once

#include <cstdint>
#include <string>

#include "xmlrpc/http_post.h"

namespace xmlrpc {

// How one exchange ended, for callers that keep their own record of it.
struct CallOutcome {
    PostOutcome post = PostOutcome::kNoAnswer;
    bool fault = false;  // answered with a fault reply
    std::int32_t faultCode = 0;
    std::string faultText;
    std::string body;  // the whole reply body; empty unless answered
    bool Answered() const { return post == PostOutcome::kAnswered; }
};

// Posts a finished request text; leaves the last-call record alone.
CallOutcome Exchange(const std::string& url, const std::string& request);

inline constexpr std::int32_t kPostFailedCode = 999;
inline constexpr char kPostFailedText[] = "Post request failed";

// The last-call record, once in the process, kept by the calls below.
extern bool LastCallFailed;          // the post failed or the reply was a fault
extern std::int32_t LastFaultCode;   // 999 on a failed post, the fault's code, else 0
extern std::string LastFaultString;  // kPostFailedText, the fault's message, else empty
extern std::string LastResponse;     // the whole reply body; empty when the post failed

// One exchange; sets LastCallFailed, LastFaultCode and LastFaultString and gives the
// reply body (empty when the post failed). Empty parameter elements are absent ones.
std::string XmlRpcCall(const std::string& url, const std::string& methodName,
                       const std::string& firstParam, const std::string& secondParam);

// The call shapes below also set LastResponse. An empty argument text is a missing
// argument. They give the reply's value, or empty / false when the call failed.
std::string CallString(const std::string& url, const std::string& methodName);
std::string CallStringArgs(const std::string& url, const std::string& methodName,
                           const std::string& firstArg, const std::string& secondArg,
                           bool asBase64);
std::string CallStringFlagArg(const std::string& url, const std::string& methodName, bool flag);
bool CallFlag(const std::string& url, const std::string& methodName);
bool CallFlagArgs(const std::string& url, const std::string& methodName,
                  const std::string& firstArg, const std::string& secondArg);

// The last-call record back to its start values (no call made yet).
void ResetLastCall();

}  // namespace xmlrpc
