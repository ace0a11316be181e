/*
 * Picks single values out of a reply by searching for literal tags. The readers rest on
 * TagPairContent, and ReplyFaultString narrows the text before handing it to ReplyValue. Nesting
 * is not tracked, so the order of the tags in the text decides which value is found.
 */
#include "xmlrpc/reply_reader.h"

#include <charconv>

#include "xmlrpc/base64.h"
#include "xmlrpc/xml_escape.h"

namespace xmlrpc {

std::optional<std::string> TagPairContent(const std::string& reply, const std::string& openTag,
                                          const std::string& closeTag) {
    const std::size_t open = reply.find(openTag);
    const std::size_t close = reply.find(closeTag);
    if (open == std::string::npos || close == std::string::npos) return std::nullopt;
    const std::size_t start = open + openTag.size();
    // Also keeps the subtraction below from wrapping when the closing tag comes first. In
    // "<i4></i4>" start and close are both 4, so an empty pair counts as no content.
    if (close <= start) return std::nullopt;
    return reply.substr(start, close - start);
}

bool IsFaultReply(const std::string& reply) { return reply.find("<fault>") != std::string::npos; }

std::string ReplyValue(const std::string& reply) {
    std::string value;
    if (auto text = TagPairContent(reply, "<string>", "</string>")) value = XmlUnescape(*text);
    if (reply.find("<base64>") != std::string::npos) {
        if (auto encoded = TagPairContent(reply, "<base64>", "</base64>")) {
            value = Base64Decode(*encoded);
        }
        return value;
    }
    // An empty "<string></string>" has no content but must stay empty text; falling through to
    // "<value>" would return the tags themselves.
    if (reply.find("<string>") == std::string::npos) {
        // Fldigi sends its strings untyped, with the five named entities.
        if (auto untyped = TagPairContent(reply, "<value>", "</value>")) {
            value = XmlUnescape(*untyped);
        }
    }
    return value;
}

std::int32_t ReplyI4(const std::string& reply) {
    const auto content = TagPairContent(reply, "<i4>", "</i4>");
    if (!content) return kNoI4;
    const char* begin = content->data();
    const char* end = begin + content->size();
    // from_chars takes a minus but no plus, so the plus is skipped by hand: "+12" gives 12. The
    // second check stops "+-5" from being read as -5.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return 0;
    }
    std::int32_t number = 0;
    const auto [stop, error] = std::from_chars(begin, end, number);
    // Out of range ("2147483648") and trailing characters ("12 ") both end here.
    if (error != std::errc() || stop != end) return 0;
    return number;
}

bool ReplyFlag(const std::string& reply) {
    const auto content = TagPairContent(reply, "<i4>", "</i4>");
    return content && *content == "1";
}

std::string ReplyFaultString(const std::string& reply) {
    static const std::string kMemberName = "<name>faultString</name>";
    const std::size_t at = reply.find(kMemberName);
    if (at == std::string::npos) return ReplyValue(reply);
    // Starting past the name keeps the value of a member in front, such as the fault code, from
    // being found first.
    return ReplyValue(reply.substr(at + kMemberName.size()));
}

}  // namespace xmlrpc
