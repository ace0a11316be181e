/*
 * Posts a request over a new or a kept connection and turns either result into a CallOutcome
 * through one shared reading of the reply.
 */
#include "xmlrpc/exchange.h"

#include <utility>

#include "xmlrpc/reply_reader.h"

namespace xmlrpc {

namespace {

CallOutcome Outcome(PostResult posted) {
    CallOutcome outcome;
    outcome.post = posted.outcome;
    outcome.httpStatus = posted.status;
    // Without an answer there is nothing to read, so the fault fields and body keep their
    // defaults.
    if (!posted.Answered()) return outcome;
    outcome.body = std::move(posted.body);
    // Reads the outcome's own body, since posted.body has been moved from.
    outcome.fault = IsFaultReply(outcome.body);
    if (outcome.fault) {
        outcome.faultCode = ReplyI4(outcome.body);
        outcome.faultText = ReplyFaultString(outcome.body);
    }
    return outcome;
}

}  // namespace

CallOutcome Exchange(const std::string& url, const std::string& request, std::uint32_t limitMs) {
    return Outcome(PostRequest(url, request, limitMs));
}

CallOutcome Exchange(const std::string& url, const std::string& request, std::uint32_t limitMs,
                     KeptConnection& kept) {
    return Outcome(PostRequest(url, request, limitMs, kept));
}

}  // namespace xmlrpc
