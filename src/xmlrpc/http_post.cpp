#include "xmlrpc/http_post.h"

#include <algorithm>
#include <atomic>

#include "platform/deadline.h"
#include "platform/socket.h"
#include "xmlrpc/http_reply_head.h"

namespace xmlrpc {

namespace {

std::atomic<std::uint32_t> replyWaitLimitMs{kDefaultReplyWaitLimitMs};

constexpr std::size_t kReceiveChunk = 16 * 1024;

// Every receive of one reply, against the deadline of the whole exchange: a server that
// sends a byte now and then cannot stretch the exchange beyond it.
class ReplyReceiver {
  public:
    ReplyReceiver(platform::TcpConnection& connection, const platform::Deadline& deadline)
        : connection_(connection), deadline_(deadline) {}

    // Appends what arrives next, at most limit bytes; false when the connection closed,
    // broke or the deadline passed.
    bool ReceiveMore(std::string& into, std::size_t limit, bool& closed) {
        closed = false;
        if (deadline_.Passed()) return false;
        std::size_t received = 0;
        const platform::IoResult result =
            connection_.Receive(buffer_, std::min(limit, sizeof buffer_), received, deadline_);
        closed = result == platform::IoResult::kClosed ||
                 (result == platform::IoResult::kOk && received == 0);
        if (result != platform::IoResult::kOk || received == 0) return false;
        into.append(buffer_, received);
        return true;
    }

  private:
    platform::TcpConnection& connection_;
    const platform::Deadline& deadline_;
    char buffer_[kReceiveChunk];
};

struct Reply {
    int status = 0;
    std::string body;
};

std::optional<Reply> ReadReply(platform::TcpConnection& connection,
                               const platform::Deadline& deadline) {
    ReplyReceiver receiver(connection, deadline);
    std::string received;
    bool closed = false;
    std::size_t headEnd;
    while ((headEnd = FindReplyHeadEnd(received)) == std::string::npos) {
        if (received.size() > kMaxReplyHeadSize) return std::nullopt;
        if (!receiver.ReceiveMore(received, kReceiveChunk, closed)) return std::nullopt;
    }
    // A head that announces too large a body or a transfer coding fails here, before any
    // more of the body is read.
    const auto head = ParseReplyHead(std::string_view(received).substr(0, headEnd));
    if (!head) return std::nullopt;
    std::string body = received.substr(headEnd);
    received.clear();

    if (head->contentLength) {
        const std::size_t length = *head->contentLength;
        if (body.size() > length) body.resize(length);
        while (body.size() < length) {
            if (!receiver.ReceiveMore(body, length - body.size(), closed)) return std::nullopt;
        }
        return Reply{head->statusCode, std::move(body)};
    }
    // The body runs to the close: one byte past the limit is enough to know it is too large.
    while (body.size() <= kMaxReplyBodySize) {
        if (!receiver.ReceiveMore(body, kMaxReplyBodySize + 1 - body.size(), closed)) break;
    }
    if (!closed || body.size() > kMaxReplyBodySize) return std::nullopt;
    return Reply{head->statusCode, std::move(body)};
}

}  // namespace

std::uint32_t ReplyWaitLimitMs() { return replyWaitLimitMs; }

void SetReplyWaitLimitMsForTests(std::uint32_t milliseconds) { replyWaitLimitMs = milliseconds; }

std::string BuildPostHead(const HttpUrl& url, std::size_t bodySize) {
    return "POST " + url.path + " HTTP/1.0\r\nHost: " + HostHeaderValue(url) +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(bodySize) + "\r\n\r\n";
}

PostResult PostRequest(const std::string& url, const std::string& request, std::uint32_t limitMs) {
    const platform::Deadline deadline(std::min(limitMs, ReplyWaitLimitMs()));
    const auto target = ParseHttpUrl(url);
    if (!target) return {PostOutcome::kRefused, 0, {}};
    const auto connected = platform::TcpConnect(target->host, target->port, deadline);
    if (connected.outcome == platform::ConnectOutcome::kRefused) {
        return {PostOutcome::kRefused, 0, {}};
    }
    if (!connected.connection) return {PostOutcome::kNoAnswer, 0, {}};
    const std::string message = BuildPostHead(*target, request.size()) + request;
    if (connected.connection->SendAll(message, deadline) != platform::IoResult::kOk) {
        return {PostOutcome::kNoAnswer, 0, {}};
    }
    auto reply = ReadReply(*connected.connection, deadline);
    if (!reply) return {PostOutcome::kNoAnswer, 0, {}};
    return {PostOutcome::kAnswered, reply->status, std::move(reply->body)};
}

}  // namespace xmlrpc
