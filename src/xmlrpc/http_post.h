// A small HTTP/1.0 client for the XML-RPC POST: one connection per request, closed on
// return on every path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "xmlrpc/http_url.h"

namespace xmlrpc {

inline constexpr std::uint32_t kConnectLimitMs = 5000;
inline constexpr std::uint32_t kDefaultReplyWaitLimitMs = 90000;

// The limit for every single wait for data from the server (and for sending).
std::uint32_t ReplyWaitLimitMs();
// For tests only: a shorter limit against a server that does not answer.
void SetReplyWaitLimitMsForTests(std::uint32_t milliseconds);

// "POST <path> HTTP/1.0" with Host, Content-Type text/xml and Content-Length, up to and
// including the empty line.
std::string BuildPostHead(const HttpUrl& url, std::size_t bodySize);

// How an exchange ended.
enum class PostOutcome {
    kAnswered,  // a complete reply arrived
    kRefused,   // no connection was made (nothing listens, or the URL is unusable)
    kNoAnswer,  // connected, but the reply did not arrive complete in time, or was broken
};

struct PostResult {
    PostOutcome outcome = PostOutcome::kNoAnswer;
    std::string body;  // the reply body byte for byte, whatever the status; empty unless answered
    bool Answered() const { return outcome == PostOutcome::kAnswered; }
};

// Posts the request text as the body. Answered with the reply body whatever the status
// code; not answered when the URL is unusable, no connection was made, the connection
// broke, a wait ran out, the status line is malformed, or the body ended before its
// Content-Length.
PostResult PostRequest(const std::string& url, const std::string& request);

}  // namespace xmlrpc
