// Reading values out of XML-RPC reply texts by fixed, case-sensitive tags, without an
// XML parser. Each tag is found by its first occurrence in the whole reply; so is the
// closing tag (not searched from the opening one). A pair has content only when the
// closing tag starts at least one byte after the end of the opening tag.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace xmlrpc {

inline constexpr std::int32_t kNoI4 = 2147483647;

// The text between the first openTag and the first closeTag, when the pair has content.
std::optional<std::string> TagPairContent(const std::string& reply, const std::string& openTag,
                                          const std::string& closeTag);

// True when "<fault>" occurs anywhere.
bool IsFaultReply(const std::string& reply);

// The value text: an unescaped "<string>", else a decoded "<base64>" (which wins over the
// string, and whose presence alone ends the reading), else, when no "<string>" occurs,
// the unescaped "<value>" content. A value typed by another element keeps its tags
// ("<i4>5</i4>"); for nested values the content ends at the first "</value>".
std::string ReplyValue(const std::string& reply);

// The "<i4>" content as a decimal integer; kNoI4 without content, 0 when it does not
// convert.
std::int32_t ReplyI4(const std::string& reply);

// True exactly when the "<i4>" content is "1".
bool ReplyFlag(const std::string& reply);

// The message of a fault reply: the value of its "faultString" member, read like
// ReplyValue. Without such a member, ReplyValue of the whole reply.
std::string ReplyFaultString(const std::string& reply);

}  // namespace xmlrpc
