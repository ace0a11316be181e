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
        if (result != platform::IoResult::kOk || received == 0) {
            brokeUnanswered_ = !anyByte_ && result != platform::IoResult::kTimeout;
            return false;
        }
        anyByte_ = true;
        into.append(buffer_, received);
        return true;
    }

    // The connection closed or broke before the first byte of the reply.
    bool BrokeUnanswered() const { return brokeUnanswered_; }

  private:
    platform::TcpConnection& connection_;
    const platform::Deadline& deadline_;
    bool anyByte_ = false;
    bool brokeUnanswered_ = false;
    char buffer_[kReceiveChunk];
};

struct Reply {
    int status = 0;
    std::string body;
    // The server keeps the connection, and nothing of it is left unread.
    bool connectionReusable = false;
};

// How a request went over one connection.
struct Conversation {
    std::optional<Reply> reply;  // none: not answered
    // Not answered because the connection ended before any byte of a reply came back.
    bool brokeUnanswered = false;
};

std::optional<Reply> ReadReply(ReplyReceiver& receiver) {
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
        // Bytes past the body belong to nothing asked: the connection is out of step.
        const bool beyond = body.size() > length;
        if (beyond) body.resize(length);
        while (body.size() < length) {
            if (!receiver.ReceiveMore(body, length - body.size(), closed)) return std::nullopt;
        }
        return Reply{head->statusCode, std::move(body), head->keepsConnection && !beyond};
    }
    // The body runs to the close: one byte past the limit is enough to know it is too large.
    while (body.size() <= kMaxReplyBodySize) {
        if (!receiver.ReceiveMore(body, kMaxReplyBodySize + 1 - body.size(), closed)) break;
    }
    if (!closed || body.size() > kMaxReplyBodySize) return std::nullopt;
    return Reply{head->statusCode, std::move(body), false};
}

Conversation Converse(platform::TcpConnection& connection, const std::string& message,
                      const platform::Deadline& deadline) {
    Conversation conversation;
    const platform::IoResult sent = connection.SendAll(message, deadline);
    if (sent != platform::IoResult::kOk) {
        // A request cut off by a broken connection cannot have been carried out.
        conversation.brokeUnanswered = sent != platform::IoResult::kTimeout;
        return conversation;
    }
    ReplyReceiver receiver(connection, deadline);
    conversation.reply = ReadReply(receiver);
    conversation.brokeUnanswered = !conversation.reply && receiver.BrokeUnanswered();
    return conversation;
}

// A new connection to the URL's server, or how the exchange ends without one.
std::unique_ptr<platform::TcpConnection> Connect(const HttpUrl& target,
                                                 const platform::Deadline& deadline,
                                                 PostOutcome& failure) {
    auto connected = platform::TcpConnect(target.host, target.port, deadline);
    failure = connected.outcome == platform::ConnectOutcome::kRefused ? PostOutcome::kRefused
                                                                      : PostOutcome::kNoAnswer;
    return std::move(connected.connection);
}

PostResult Answered(Reply& reply) {
    return {PostOutcome::kAnswered, reply.status, std::move(reply.body)};
}

}  // namespace

std::uint32_t ReplyWaitLimitMs() { return replyWaitLimitMs; }

void SetReplyWaitLimitMsForTests(std::uint32_t milliseconds) { replyWaitLimitMs = milliseconds; }

std::string BuildPostHead(const HttpUrl& url, std::size_t bodySize, bool keepAlive) {
    return "POST " + url.path + " HTTP/1.0\r\nHost: " + HostHeaderValue(url) +
           (keepAlive ? "\r\nConnection: keep-alive" : "") +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(bodySize) + "\r\n\r\n";
}

PostResult PostRequest(const std::string& url, const std::string& request, std::uint32_t limitMs) {
    const platform::Deadline deadline(std::min(limitMs, ReplyWaitLimitMs()));
    const auto target = ParseHttpUrl(url);
    if (!target) return {PostOutcome::kRefused, 0, {}};
    PostOutcome failure;
    const auto connection = Connect(*target, deadline, failure);
    if (!connection) return {failure, 0, {}};
    auto conversation =
        Converse(*connection, BuildPostHead(*target, request.size()) + request, deadline);
    if (!conversation.reply) return {PostOutcome::kNoAnswer, 0, {}};
    return Answered(*conversation.reply);
}

PostResult PostRequest(const std::string& url, const std::string& request, std::uint32_t limitMs,
                       KeptConnection& kept) {
    const platform::Deadline deadline(std::min(limitMs, ReplyWaitLimitMs()));
    const auto target = ParseHttpUrl(url);
    if (!target) {
        kept.Close();
        return {PostOutcome::kRefused, 0, {}};
    }
    const std::string message = BuildPostHead(*target, request.size(), true) + request;
    if (kept.host_ != target->host || kept.port_ != target->port) kept.Close();
    if (kept.connection_) {
        auto conversation = Converse(*kept.connection_, message, deadline);
        if (conversation.reply) {
            if (!conversation.reply->connectionReusable) kept.Close();
            return Answered(*conversation.reply);
        }
        kept.Close();
        if (!conversation.brokeUnanswered || deadline.Passed()) {
            return {PostOutcome::kNoAnswer, 0, {}};
        }
    }
    PostOutcome failure;
    auto connection = Connect(*target, deadline, failure);
    if (!connection) return {failure, 0, {}};
    auto conversation = Converse(*connection, message, deadline);
    if (!conversation.reply) return {PostOutcome::kNoAnswer, 0, {}};
    if (conversation.reply->connectionReusable) {
        kept.host_ = target->host;
        kept.port_ = target->port;
        kept.connection_ = std::move(connection);
    }
    return Answered(*conversation.reply);
}

}  // namespace xmlrpc
