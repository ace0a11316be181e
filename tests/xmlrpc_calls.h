// XML-RPC calls for the tests and benchmarks, which drive the simulators and the real
// fldigi with them: build the request, post it, keep the outcome in a last-call record
// and read the value out of the reply. Synchronous, one at a time; nothing is retried or
// cached. The program itself goes through companions/fldigi_link.h.
#pragma once

#include <cstdint>
#include <string>

#include "xmlrpc/exchange.h"

namespace xmlrpc {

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
