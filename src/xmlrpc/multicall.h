// Several calls without arguments in one "system.multicall" exchange, and its reply read
// slot by slot. Like the rest of the codec this reads fixed tags, without an XML parser:
// inside XML-RPC values every "<" starts a tag, because text is escaped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xmlrpc {

inline constexpr char kMulticallMethod[] = "system.multicall";

// One request whose single parameter is an array of structs, one per method in the order
// given, each with the method's name and an empty params array.
std::string BuildMulticallRequest(const std::vector<std::string>& methodNames);

// What one slot of the reply holds.
struct MulticallSlot {
    enum class Kind {
        kValue,    // an array of one value: `value` is that "<value>...</value>" element
        kFault,    // a fault struct in the method's place
        kNothing,  // no slot (a short array) or one of another shape
    };
    Kind kind = Kind::kNothing;
    std::string value;  // for the single-call readers (ReplyValue, ReplyFlag, ...)
    std::int32_t faultCode = 0;
    std::string faultText;
};

// The slots of a reply body, exactly `expected` of them (the missing ones kNothing, any
// beyond ignored). Nothing when the body is a fault or its value is no array: the server
// did not carry out the calls.
std::optional<std::vector<MulticallSlot>> ReadMulticallReply(const std::string& body,
                                                             std::size_t expected);

}  // namespace xmlrpc
