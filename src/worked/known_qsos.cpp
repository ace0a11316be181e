/*
 * Keeps what a log has worked as sets of integer keys, so that questions about a call or an entity
 * become lookups. Add cuts the QSOs into chunks; AddChunk turns calls, bands and modes into ids,
 * packs these into keys and inserts them into four sets: call with band and mode, entity, entity
 * with band, and entity with mode. The queries translate names to ids the same way, and a name
 * without an id means not worked.
 */
#include "worked/known_qsos.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/callsign_shape.h"

namespace worked {

namespace {

// Bounds the temporary strings and keys that AddChunk holds at one time, however large the log.
constexpr std::size_t kChunk = 4096;

// The low part must stay below 65536, or it would run into the high part and make different pairs
// collide.
std::uint64_t Pair(std::uint64_t high, std::uint64_t low) { return high << 16 | low; }

// Call 7, band 2 and mode 1 give 0x0000000700020001.
std::uint64_t CallKey(CallId call, NameId band, NameId mode) {
    return std::uint64_t{call} << 32 | Pair(band, mode);
}

}  // namespace

void KnownQsos::Add(std::span<const Qso> qsos) {
    for (std::size_t at = 0; at < qsos.size(); at += kChunk)
        AddChunk(qsos.subspan(at, std::min(kChunk, qsos.size() - at)));
}

void KnownQsos::AddChunk(std::span<const Qso> qsos) {
    // The chunk's QSOs by call: each call is found in the pool (or added to it) and given
    // its entity once, however many QSOs it has.
    std::vector<std::string> calls;
    calls.reserve(qsos.size());
    std::vector<std::uint32_t> byCall;
    byCall.reserve(qsos.size());
    for (const Qso& qso : qsos) {
        calls.push_back(text::ComparableCall(qso.call));
        // calls gets an entry even for an empty call, so that its indices match those of qsos;
        // only byCall leaves the QSO out.
        if (!calls.back().empty()) byCall.push_back(static_cast<std::uint32_t>(calls.size() - 1));
    }
    // Sorting indices brings equal calls together without moving the strings or losing the way
    // back to each QSO.
    std::sort(byCall.begin(), byCall.end(),
              [&calls](std::uint32_t a, std::uint32_t b) { return calls[a] < calls[b]; });
    std::vector<std::uint64_t> callKeys, entities, entityBands, entityModes;
    callKeys.reserve(byCall.size());
    for (std::size_t at = 0; at < byCall.size();) {
        const std::string& call = calls[byCall[at]];
        // Find does not see calls added since the last Commit. That is enough here because the
        // inner loop uses up all QSOs of a call before the next one is looked up, so no call is
        // added twice.
        const std::optional<CallId> known = calls_.Find(call);
        const CallId id = known ? *known : calls_.Add(call);
        const std::optional<country::CallCountry> country = country::CountryOfCall(*table_, call);
        for (; at < byCall.size() && calls[byCall[at]] == call; ++at) {
            const Qso& qso = qsos[byCall[at]];
            // Empty names get ids too, since the call key needs both parts; the entity sets below
            // skip them.
            const NameId band = bands_.Add(qso.band), mode = modes_.Add(qso.mode);
            callKeys.push_back(CallKey(id, band, mode));
            if (!country) continue;
            entities.push_back(country->dxcc_entity);
            if (!qso.band.empty()) entityBands.push_back(Pair(country->dxcc_entity, band));
            if (!qso.mode.empty()) entityModes.push_back(Pair(country->dxcc_entity, mode));
        }
    }
    // Must precede the next chunk, whose Find would otherwise miss these calls and add them again
    // under new ids.
    calls_.Commit();
    call_band_modes_.Insert(std::move(callKeys));
    entities_.Insert(std::move(entities));
    entity_bands_.Insert(std::move(entityBands));
    entity_modes_.Insert(std::move(entityModes));
}

// Pools and key sets go together: keys left behind would refer to ids that are later given to
// other names.
void KnownQsos::Clear() {
    calls_.Clear();
    bands_.Clear();
    modes_.Clear();
    for (SortedKeys* keys : {&call_band_modes_, &entities_, &entity_bands_, &entity_modes_})
        keys->Clear();
}

bool KnownQsos::EntityWorked(country::EntityId entity) const { return entities_.Contains(entity); }

bool KnownQsos::EntityWorkedOnBand(country::EntityId entity, std::string_view band) const {
    // An empty band may have an id from AddChunk, so it is turned away before the lookup.
    const auto id = band.empty() ? std::nullopt : bands_.Find(band);
    return id && entity_bands_.Contains(Pair(entity, *id));
}

bool KnownQsos::EntityWorkedInMode(country::EntityId entity, std::string_view mode) const {
    const auto id = mode.empty() ? std::nullopt : modes_.Find(mode);
    return id && entity_modes_.Contains(Pair(entity, *id));
}

// Compares the text as given, so the caller passes the result of text::ComparableCall, as AddChunk
// stored it.
bool KnownQsos::CallWorked(std::string_view call) const { return calls_.Find(call).has_value(); }

bool KnownQsos::CallWorkedOnBandInMode(std::string_view call, std::string_view band,
                                       std::string_view mode) const {
    // Needed because call keys, unlike the entity sets, are also stored for QSOs with an empty
    // band or mode.
    if (band.empty() || mode.empty()) return false;
    const auto id = calls_.Find(call);
    const auto bandId = bands_.Find(band), modeId = modes_.Find(mode);
    return id && bandId && modeId && call_band_modes_.Contains(CallKey(*id, *bandId, *modeId));
}

std::size_t KnownQsos::MemoryBytes() const {
    return calls_.MemoryBytes() + bands_.MemoryBytes() + modes_.MemoryBytes() +
           call_band_modes_.MemoryBytes() + entities_.MemoryBytes() + entity_bands_.MemoryBytes() +
           entity_modes_.MemoryBytes();
}

}  // namespace worked
