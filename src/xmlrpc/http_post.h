// A small HTTP/1.0 client for the XML-RPC POST: one connection per request, closed on
// return on every path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "xmlrpc/http_url.h"

namespace xmlrpc {

// One exchange, from the start of the connect to the last byte of the reply, ends within
// this limit, however the server paces its reply: Fldigi on loopback answers in well under
// 10 ms, and the program waits on its GUI thread.
inline constexpr std::uint32_t kDefaultReplyWaitLimitMs = 2000;

// The limit of one whole exchange. Read from any thread.
std::uint32_t ReplyWaitLimitMs();
// For tests only: another limit for every exchange that follows.
void SetReplyWaitLimitMsForTests(std::uint32_t milliseconds);

// "POST <path> HTTP/1.0" with Host, Content-Type text/xml and Content-Length, up to and
// including the empty line.
std::string BuildPostHead(const HttpUrl& url, std::size_t bodySize);

// How an exchange ended.
enum class PostOutcome {
    kAnswered,  // a complete reply arrived in time
    kRefused,   // no connection was made at once: nothing listens, or the URL is unusable
    kNoAnswer,  // the connect or the reply did not complete in time, or the reply was broken,
                // malformed, too large or in a transfer coding
};

struct PostResult {
    PostOutcome outcome = PostOutcome::kNoAnswer;
    int status = 0;    // the reply's HTTP status code; 0 unless answered
    std::string body;  // the reply body byte for byte, whatever the status; empty unless answered
    bool Answered() const { return outcome == PostOutcome::kAnswered; }
};

// Posts the request text as the body. Answered with the status and the reply body
// whatever the status code. Not answered when the exchange does not complete within
// ReplyWaitLimitMs(), the connection broke, the head is malformed or too large (see
// ParseReplyHead), the body ended before its Content-Length, or a body that runs to the close grows
// past kMaxReplyBodySize; reading stops there.
// limitMs: a shorter limit for this exchange, where a caller bounds several in all.
PostResult PostRequest(const std::string& url, const std::string& request,
                       std::uint32_t limitMs = ReplyWaitLimitMs());

}  // namespace xmlrpc
