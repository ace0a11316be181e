// The status line and headers of an HTTP reply, as far as a POST client needs them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace xmlrpc {

// Larger heads and bodies are refused, so a peer cannot make the client buffer and parse
// without limit on the GUI thread: Fldigi's largest reply (its whole receive buffer as
// base64) is under 6 KB, a batch of a tick's calls under 8 KB.
inline constexpr std::size_t kMaxReplyHeadSize = 64 * 1024;
inline constexpr std::size_t kMaxReplyBodySize = 64 * 1024;

struct ReplyHead {
    int statusCode = 0;
    std::optional<std::size_t> contentLength;  // none: the body runs to the close
    // The server leaves the connection open for another request: an HTTP/1.1 reply unless
    // its Connection header says "close", an older one only when it says "keep-alive".
    bool keepsConnection = false;
};

// The position just past the empty line that ends the head (lines end in LF with an
// optional CR before it), or npos while it has not arrived.
std::size_t FindReplyHeadEnd(std::string_view received);

// Null when the status line is not "HTTP/<digits>.<digits> <3 digits>[ reason]", a
// Content-Length (name in any letter case) is not a plain decimal number, disagrees with
// another one, or exceeds kMaxReplyBodySize, or a Transfer-Encoding names anything but
// "identity": the client reads no transfer coding, and taking a chunked body as it
// stands would hand chunk sizes on as data.
std::optional<ReplyHead> ParseReplyHead(std::string_view head);

}  // namespace xmlrpc
