// The QSOs the bridge knows of (from any log it reads), kept as compact keys only: for
// each QSO its call, band and mode, and for its DXCC entity the bands and modes it was
// worked on. 200,000 QSOs of distinct calls take about 5 MB.
//
// A call is counted as written (DL1ABC/P is another call than DL1ABC), its letter case
// and blanks aside; its entity is the DXCC entity the country table gives it (Sicily
// counts as Italy). Bands and modes are names as the log writes them ("20M", "RTTY"),
// compared without letter case; "PSK31" and "PSK" are two modes. A QSO without a band (or
// mode) counts for its call and entity, but on no band (in no mode).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "country/call_country.h"
#include "country/country_table.h"
#include "worked/call_pool.h"
#include "worked/name_ids.h"
#include "worked/sorted_keys.h"

namespace worked {

struct Qso {
    std::string_view call;
    std::string_view band;
    std::string_view mode;
};

class KnownQsos {
  public:
    // The table must outlive the index.
    explicit KnownQsos(const country::CountryTable& table) : table_(&table) {}

    // Adds a run of QSOs, as many as a log read brings at once: the index is sorted anew
    // once for each 4096 of them, so adding them one by one costs more. QSOs without a
    // call are left out.
    void Add(std::span<const Qso> qsos);
    // Forgets every QSO, before a log read anew is added again.
    void Clear();

    const country::CountryTable& Table() const { return *table_; }

    // What the index knows of a call's entity on a band and in a mode; a band or mode it
    // has never seen, and an empty one, is one nothing was worked on.
    bool EntityWorked(country::EntityId entity) const;
    bool EntityWorkedOnBand(country::EntityId entity, std::string_view band) const;
    bool EntityWorkedInMode(country::EntityId entity, std::string_view mode) const;
    // And of the call itself (written as text::ComparableCall gives it).
    bool CallWorked(std::string_view call) const;
    bool CallWorkedOnBandInMode(std::string_view call, std::string_view band,
                                std::string_view mode) const;

    // The distinct (call, band, mode) keys held.
    std::size_t KeyCount() const { return call_band_modes_.Size(); }
    // The bytes the index holds on the heap, from its containers' capacities.
    std::size_t MemoryBytes() const;

  private:
    void AddChunk(std::span<const Qso> qsos);

    const country::CountryTable* table_;
    CallPool calls_;
    NameIds bands_;
    NameIds modes_;
    SortedKeys call_band_modes_;  // call << 32 | band << 16 | mode
    SortedKeys entities_;         // entity
    SortedKeys entity_bands_;     // entity << 16 | band
    SortedKeys entity_modes_;     // entity << 16 | mode
};

}  // namespace worked
