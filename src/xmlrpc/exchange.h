// One XML-RPC exchange: a finished request posted, and the reply's outcome read: answered
// or not, a fault with its code and message, and the whole body for the caller's readers.
// Nothing is retried or cached, and no record is kept here: the caller keeps its own.
#pragma once

#include <cstdint>
#include <string>

#include "xmlrpc/http_post.h"

namespace xmlrpc {

// How one exchange ended.
struct CallOutcome {
    PostOutcome post = PostOutcome::kNoAnswer;
    bool fault = false;  // answered with a fault reply
    std::int32_t faultCode = 0;
    std::string faultText;
    std::string body;  // the whole reply body; empty unless answered
    bool Answered() const { return post == PostOutcome::kAnswered; }
};

// Posts a finished request text to the URL.
CallOutcome Exchange(const std::string& url, const std::string& request);

}  // namespace xmlrpc
