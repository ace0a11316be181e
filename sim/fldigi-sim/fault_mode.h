// The ways the main XML-RPC port can be told to misbehave.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fldigi_sim {

enum class FaultMode {
    kNone,          // answer like Fldigi
    kNotListening,  // the main port's listening socket is closed
    kSilent,        // accept and read, never answer
    kSlow,          // answer after the configured delay
    kCut,           // close in the middle of the body
    kWrongLength,   // announce a longer body than is sent, then close
    kNotFound,      // HTTP 404 with an HTML body
    kServerError,   // HTTP 500 whose body is an XML-RPC fault
    kShortBatch,    // a system.multicall answered with its last place left out
    // Every method a fault, also inside system.multicall, as another program's XML-RPC
    // server (a rig control's, say) answers Fldigi's methods
    kFaultAll,
};

// "none", "not-listening", "silent", "slow", "cut", "wrong-length", "404", "500",
// "short-batch", "fault-all".
std::optional<FaultMode> ParseFaultMode(std::string_view name);
std::string FaultModeName(FaultMode mode);

}  // namespace fldigi_sim
