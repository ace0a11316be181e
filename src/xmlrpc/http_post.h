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

// Posts the request text as the body. The reply body, byte for byte, whatever the status
// code; null when the URL is unusable, no connection was made, the connection broke, a
// wait ran out, the status line is malformed, or the body ended before its
// Content-Length.
std::optional<std::string> PostRequest(const std::string& url, const std::string& request);

}  // namespace xmlrpc
