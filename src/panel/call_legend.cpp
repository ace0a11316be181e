/*
 * Builds the legend's entries once from the status names and looks, and puts the same entries into
 * a sentence, so the drawn key and the spoken one share their names and order.
 */
#include "panel/call_legend.h"

namespace panel {

namespace {

using platform::ui::CallStatus;

// A call the log has worked (on any band and mode) carries worked before's dotted cue; the
// others the plain call's underline.
constexpr RunLook LookOf(CallStatus status) {
    // A dupe is a worked call too, so both get the dotted cue, and their status tells them apart.
    const bool worked = status == CallStatus::kWorked || status == CallStatus::kDupe;
    return {.call = worked ? CallLook::kWorkedBefore : CallLook::kCall, .status = status};
}

}  // namespace

const std::array<LegendEntry, 7>& LegendEntries() {
    static const std::array<LegendEntry, 7> kEntries{{
        {StatusName(CallStatus::kNewOne), LookOf(CallStatus::kNewOne)},
        {StatusName(CallStatus::kNewBand), LookOf(CallStatus::kNewBand)},
        {StatusName(CallStatus::kNewMode), LookOf(CallStatus::kNewMode)},
        {StatusName(CallStatus::kNewCall), LookOf(CallStatus::kNewCall)},
        {StatusName(CallStatus::kWorked), LookOf(CallStatus::kWorked)},
        {StatusName(CallStatus::kDupe), LookOf(CallStatus::kDupe)},
        {"Fldigi's call", {.call = CallLook::kFldigiCall, .status = CallStatus::kNewCall}},
    }};
    return kEntries;
}

std::string LegendInWords() {
    std::string words = "Calls:";
    const auto& entries = LegendEntries();
    // Stops one short of the end: the last entry, Fldigi's call, follows after the semicolon, so
    // it must stay last.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        words += (i == 0 ? " " : ", ") + std::string(entries[i].name);
    }
    return words + "; " + entries.back().name + " in bold";
}

}  // namespace panel
