#include "worked/call_status.h"

#include "text/callsign_shape.h"

namespace worked {

namespace {

constexpr std::string_view kStatusNames[] = {"new one",  "new band", "new mode",
                                             "new call", "worked",   "dupe"};

CallStatus CallAlone(const KnownQsos& log, std::string_view call, std::string_view band,
                     std::string_view mode) {
    if (!log.CallWorked(call)) return CallStatus::NewCall;
    if (!log.CallWorkedOnBandInMode(call, band, mode)) return CallStatus::Worked;
    return CallStatus::Dupe;
}

}  // namespace

CallStanding StandingOf(const KnownQsos& log, std::string_view call, std::string_view band,
                        std::string_view mode) {
    const std::string comparable = text::ComparableCall(call);
    CallStanding standing{CallStatus::NewCall, country::CountryOfCall(log.Table(), comparable)};
    if (standing.country) {
        const country::EntityId entity = standing.country->dxcc_entity;
        if (!log.EntityWorked(entity)) return {CallStatus::NewOne, standing.country};
        if (!band.empty() && !log.EntityWorkedOnBand(entity, band))
            return {CallStatus::NewBand, standing.country};
        if (!mode.empty() && !log.EntityWorkedInMode(entity, mode))
            return {CallStatus::NewMode, standing.country};
    }
    standing.status = CallAlone(log, comparable, band, mode);
    return standing;
}

std::string_view StatusName(CallStatus status) { return kStatusNames[static_cast<int>(status)]; }

std::string StandingInWords(const country::CountryTable& table, std::string_view call,
                            const CallStanding& standing) {
    std::string words = text::ComparableCall(call) + ", ";
    if (!standing.country) {
        words += "no country";
    } else {
        words += table.EntityAt(standing.country->entity).name;
        if (standing.country->dxcc_entity != standing.country->entity)
            words += " (" + table.EntityAt(standing.country->dxcc_entity).name + ")";
    }
    words += ", ";
    words += StatusName(standing.status);
    return words;
}

}  // namespace worked
