// One XML-RPC exchange: a finished request posted, and the reply's outcome read: answered
// or not, a fault with its code and message, and the whole body for the caller's readers.
// No record is kept here: the caller keeps its own. Nothing is retried, but for a request
// over a kept connection that the server had closed (see KeptConnection).
#pragma once

#include <cstdint>
#include <string>

#include "xmlrpc/http_post.h"

namespace xmlrpc {

// How one exchange ended.
struct CallOutcome {
    PostOutcome post = PostOutcome::kNoAnswer;
    int httpStatus = 0;  // of an answer
    bool fault = false;  // answered with a fault reply
    std::int32_t faultCode = 0;
    std::string faultText;
    std::string body;  // the whole reply body; empty unless answered
    bool Answered() const { return post == PostOutcome::kAnswered; }
    // An XML-RPC server answers with a success status, faults included; any other status
    // (404 from a web server, 500 from a proxy) means another kind of server answers there.
    // The body is kept either way, for callers that read it whatever the status.
    bool AnsweredAsXmlRpc() const { return Answered() && httpStatus >= 200 && httpStatus < 300; }
};

// Posts a finished request text to the URL, within limitMs (see PostRequest).
CallOutcome Exchange(const std::string& url, const std::string& request,
                     std::uint32_t limitMs = ReplyWaitLimitMs());
// The same over the connection kept from the exchange before (PostRequest with a
// KeptConnection): for requests that may be asked twice.
CallOutcome Exchange(const std::string& url, const std::string& request, std::uint32_t limitMs,
                     KeptConnection& kept);

}  // namespace xmlrpc
