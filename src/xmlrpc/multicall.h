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
        kNothing,  // a place of another shape: an array of none or of several, ...
    };
    Kind kind = Kind::kNothing;
    std::string value;  // for ReadScalarValue (value_reader.h)
    std::int32_t faultCode = 0;
    std::string faultText;
};

// The slots of a reply body, one per call asked. Nothing when the body is a fault, its
// value is no array, or the array has more or fewer places than `expected`: that is no
// answer to this batch, and nothing of it is to be used.
std::optional<std::vector<MulticallSlot>> ReadMulticallReply(const std::string& body,
                                                             std::size_t expected);

}  // namespace xmlrpc
