/*
 * Ranks a heard call against one or more logs, from the rarest finding to the plainest. StandingOf
 * resolves the call's country, asks the logs about its DXCC entity and returns at the first
 * question that all of them deny. Only when the entity yields nothing new does CallAlone decide by
 * the call itself. The remaining functions put the result into words.
 */
#include "worked/call_status.h"

#include "text/callsign_shape.h"

namespace worked {

namespace {

// In the order of CallStatus, whose value StatusName uses as the index.
constexpr std::string_view kStatusNames[] = {"new one",  "new band", "new mode",
                                             "new call", "worked",   "dupe"};

// Whether any of the logs knows it.
template <typename Ask>
bool AnyKnows(std::span<const KnownQsos* const> logs, Ask ask) {
    for (const KnownQsos* log : logs) {
        if (ask(*log)) return true;
    }
    return false;
}

// Takes the call in its comparable form, the form under which the logs keep it. With an empty band
// or mode CallWorkedOnBandInMode is false, so a known call ends as Worked.
CallStatus CallAlone(std::span<const KnownQsos* const> logs, std::string_view call,
                     std::string_view band, std::string_view mode) {
    if (!AnyKnows(logs, [&](const KnownQsos& log) { return log.CallWorked(call); }))
        return CallStatus::NewCall;
    if (!AnyKnows(logs, [&](const KnownQsos& log) {
            return log.CallWorkedOnBandInMode(call, band, mode);
        }))
        return CallStatus::Worked;
    return CallStatus::Dupe;
}

}  // namespace

CallStanding StandingOf(const KnownQsos& log, std::string_view call, std::string_view band,
                        std::string_view mode) {
    const KnownQsos* const logs[] = {&log};
    return StandingOf(logs, call, band, mode);
}

CallStanding StandingOf(std::span<const KnownQsos* const> logs, std::string_view call,
                        std::string_view band, std::string_view mode) {
    const std::string comparable = text::ComparableCall(call);
    // The country comes from the first log's table, so logs must not be empty.
    CallStanding standing{CallStatus::NewCall,
                          country::CountryOfCall(logs.front()->Table(), comparable)};
    if (standing.country) {
        const country::EntityId entity = standing.country->dxcc_entity;
        if (!AnyKnows(logs, [&](const KnownQsos& log) { return log.EntityWorked(entity); }))
            return {CallStatus::NewOne, standing.country};
        if (!band.empty() && !AnyKnows(logs, [&](const KnownQsos& log) {
                return log.EntityWorkedOnBand(entity, band);
            }))
            return {CallStatus::NewBand, standing.country};
        // Band and mode are asked separately: an entity worked on 20m in SSB and on 40m in CW is
        // not new on 20m in CW, even when the two QSOs are in different logs.
        if (!mode.empty() && !AnyKnows(logs, [&](const KnownQsos& log) {
                return log.EntityWorkedInMode(entity, mode);
            }))
            return {CallStatus::NewMode, standing.country};
    }
    standing.status = CallAlone(logs, comparable, band, mode);
    return standing;
}

std::string_view StatusName(CallStatus status) { return kStatusNames[static_cast<int>(status)]; }

std::string CountryInWords(const country::CountryTable& table, const CallStanding& standing) {
    if (!standing.country) return "";
    std::string words = table.EntityAt(standing.country->entity).name;
    // The two ids differ when the country is not a DXCC entity of its own; the status was judged
    // by the one in brackets.
    if (standing.country->dxcc_entity != standing.country->entity)
        words += " (" + table.EntityAt(standing.country->dxcc_entity).name + ")";
    return words;
}

}  // namespace worked
