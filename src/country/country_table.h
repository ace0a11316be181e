// The entities of a country file in CT9 format (cty.dat, "Big CTY") and the prefixes and
// whole calls that lead to them, as compact sorted tables for lookups in microseconds.
//
// The file is a list of entities, each a line of eight colon-ended fields (name, CQ zone,
// ITU zone, continent, latitude, longitude, UTC offset, primary prefix; a '*' before the
// primary prefix marks an entity that counts for the CQ and WAE awards only), then its
// entries, separated by commas and ended by ';', over as many lines as needed. An entry is
// a prefix, or a whole call when marked '='; after it, in any order, the overrides that
// apply to calls it matches: (CQ zone), [ITU zone], <latitude/longitude>, {continent},
// ~UTC offset~.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace country {

using EntityId = std::uint16_t;

// Where calls of an entity (or of one entry of it) are, small since the file has an
// overridden one for every second entry. Unlike the file, which counts longitude west and
// the offset as the hours to add to local time, these count east and as local time minus
// UTC (Germany: longitude 10.0, offset 1.0).
struct Location {
    std::uint8_t cq_zone = 0;
    std::uint8_t itu_zone = 0;
    std::array<char, 2> continent{};  // AF, AN, AS, EU, NA, OC, SA
    float latitude = 0;               // north
    float longitude = 0;              // east
    float utc_offset = 0;             // hours
    std::string_view Continent() const { return {continent.data(), continent.size()}; }
    bool operator==(const Location&) const = default;
};

struct Entity {
    std::string name;
    std::string primary_prefix;  // without the '*'
    bool cq_wae_only = false;
    Location location;
};

// Which entities a lookup may land on: all the file names, or only the DXCC entities (the
// file lists a CQ/WAE-only entity's calls again under the DXCC entity they belong to).
enum class EntityScope { All, DxccOnly };

// An entry that matched: its entity and the location with the entry's overrides applied.
struct EntryMatch {
    EntityId entity = 0;
    std::string_view key;  // the prefix or whole call as the file writes it
    const Location* location = nullptr;
};

class CountryTable {
  public:
    // The table of a file's text; nothing when the text is not a country file, with the
    // line and what is wrong there in error.
    static std::optional<CountryTable> Parse(std::string_view text, std::string& error);

    std::size_t EntityCount() const { return entities_.size(); }
    const Entity& EntityAt(EntityId id) const { return entities_[id]; }

    // The entity of a call the file lists whole ('='); nothing when it lists none.
    std::optional<EntryMatch> WholeCall(std::string_view call, EntityScope scope) const;
    // The entry of the longest prefix of text at most max_length long; nothing when no
    // prefix of the file begins text.
    std::optional<EntryMatch> LongestPrefix(std::string_view text, EntityScope scope,
                                            std::size_t max_length = SIZE_MAX) const;

    // The bytes the table holds on the heap, from its containers' capacities.
    std::size_t MemoryBytes() const;

  private:
    struct Entry {
        std::uint32_t key_offset;  // into keys_
        std::uint8_t key_length;
        EntityId entity;
        std::uint32_t location;  // into locations_
    };
    class Builder;

    std::string_view KeyOf(const Entry& entry) const;
    std::optional<EntryMatch> Find(const std::vector<Entry>& entries, std::string_view key,
                                   EntityScope scope) const;

    std::vector<Entity> entities_;
    std::vector<Location> locations_;  // each entity's own first, then the overridden ones
    std::string keys_;
    std::vector<Entry> whole_calls_;  // sorted by key, CQ/WAE-only entities first
    std::vector<Entry> prefixes_;     // sorted the same way
    std::size_t longest_prefix_ = 0;
};

}  // namespace country
