/*
 * Translates fault modes to and from their text names by a linear search of one shared table.
 */
#include "fault_mode.h"

namespace fldigi_sim {

namespace {

struct Named {
    FaultMode mode;
    const char* name;
};

// A mode added to the enum needs a row here; without one it cannot be selected by name and is
// shown as "?".
constexpr Named kNames[] = {
    {FaultMode::kNone, "none"},
    {FaultMode::kNotListening, "not-listening"},
    {FaultMode::kSilent, "silent"},
    {FaultMode::kSlow, "slow"},
    {FaultMode::kCut, "cut"},
    {FaultMode::kWrongLength, "wrong-length"},
    {FaultMode::kNotFound, "404"},
    {FaultMode::kServerError, "500"},
    {FaultMode::kShortBatch, "short-batch"},
    {FaultMode::kFaultAll, "fault-all"},
};

}  // namespace

std::optional<FaultMode> ParseFaultMode(std::string_view name) {
    for (const Named& entry : kNames) {
        if (name == entry.name) return entry.mode;
    }
    return std::nullopt;
}

std::string FaultModeName(FaultMode mode) {
    for (const Named& entry : kNames) {
        if (mode == entry.mode) return entry.name;
    }
    return "?";
}

}  // namespace fldigi_sim
