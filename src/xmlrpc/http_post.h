// A small HTTP/1.0 client for the XML-RPC POST: one connection per request, closed on
// return on every path, or one connection kept open from one request to the next where
// the caller asks for it and the server allows it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/socket.h"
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

// "POST <path> HTTP/1.0" with Host, Content-Type text/xml and Content-Length (and
// "Connection: keep-alive" when asked), up to and including the empty line.
std::string BuildPostHead(const HttpUrl& url, std::size_t bodySize, bool keepAlive = false);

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

// The connection of the last exchange with one server, left open for the next one: a
// connect and a close cost more than the exchange itself under Wine, and a reply that
// says how long it is ends without the close. Kept only after a whole reply, exactly its
// Content-Length long, from a server that says it keeps the connection (ReplyHead); any
// other end of an exchange closes it. Used by one thread at a time.
class KeptConnection {
  public:
    bool Open() const { return connection_ != nullptr; }
    void Close() { connection_.reset(); }

  private:
    friend PostResult PostRequest(const std::string&, const std::string&, std::uint32_t,
                                  KeptConnection&);
    std::string host_;
    std::uint16_t port_ = 0;
    std::unique_ptr<platform::TcpConnection> connection_;
};

// PostRequest over the kept connection when it leads to the URL's server, else over a new
// one, which is kept when the reply allows. The request must be one that may be asked
// twice: a kept connection the server closed meanwhile (it ended, restarted or drops idle
// connections) shows only when the request has gone out on it, so when it ends before
// the first byte of a reply, the request goes once more on a new connection, within the
// same limit. A silent server is not asked again.
PostResult PostRequest(const std::string& url, const std::string& request, std::uint32_t limitMs,
                       KeptConnection& kept);

}  // namespace xmlrpc
