#include "xmlrpc/http_post.h"

#include <algorithm>

#include "platform/socket.h"
#include "xmlrpc/http_reply_head.h"

namespace xmlrpc {

namespace {

std::uint32_t replyWaitLimitMs = kDefaultReplyWaitLimitMs;

constexpr std::size_t kReceiveChunk = 16 * 1024;

class ReplyReceiver {
  public:
    explicit ReplyReceiver(platform::TcpConnection& connection) : connection_(connection) {}

    // Appends what arrives next, at most limit bytes; false when the connection closed,
    // broke or the wait ran out.
    bool ReceiveMore(std::string& into, std::size_t limit, bool& closed) {
        std::size_t received = 0;
        const platform::IoResult result = connection_.Receive(
            buffer_, std::min(limit, sizeof buffer_), received, replyWaitLimitMs);
        closed = result == platform::IoResult::kClosed ||
                 (result == platform::IoResult::kOk && received == 0);
        if (result != platform::IoResult::kOk || received == 0) return false;
        into.append(buffer_, received);
        return true;
    }

  private:
    platform::TcpConnection& connection_;
    char buffer_[kReceiveChunk];
};

std::optional<std::string> ReadReply(platform::TcpConnection& connection) {
    ReplyReceiver receiver(connection);
    std::string received;
    bool closed = false;
    std::size_t headEnd;
    while ((headEnd = FindReplyHeadEnd(received)) == std::string::npos) {
        if (received.size() > kMaxReplyHeadSize) return std::nullopt;
        if (!receiver.ReceiveMore(received, kReceiveChunk, closed)) return std::nullopt;
    }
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
        return body;
    }
    while (receiver.ReceiveMore(body, kReceiveChunk, closed)) {
        if (body.size() > kMaxReplyBodySize) return std::nullopt;
    }
    if (!closed) return std::nullopt;
    return body;
}

}  // namespace

std::uint32_t ReplyWaitLimitMs() { return replyWaitLimitMs; }

void SetReplyWaitLimitMsForTests(std::uint32_t milliseconds) { replyWaitLimitMs = milliseconds; }

std::string BuildPostHead(const HttpUrl& url, std::size_t bodySize) {
    return "POST " + url.path + " HTTP/1.0\r\nHost: " + HostHeaderValue(url) +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(bodySize) + "\r\n\r\n";
}

PostResult PostRequest(const std::string& url, const std::string& request) {
    const auto target = ParseHttpUrl(url);
    if (!target) return {PostOutcome::kRefused, {}};
    const auto connection = platform::TcpConnect(target->host, target->port, kConnectLimitMs);
    if (!connection) return {PostOutcome::kRefused, {}};
    const std::string message = BuildPostHead(*target, request.size()) + request;
    if (connection->SendAll(message, replyWaitLimitMs) != platform::IoResult::kOk) {
        return {PostOutcome::kNoAnswer, {}};
    }
    auto body = ReadReply(*connection);
    if (!body) return {PostOutcome::kNoAnswer, {}};
    return {PostOutcome::kAnswered, std::move(*body)};
}

}  // namespace xmlrpc
