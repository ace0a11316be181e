#include "country/country_table.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace country {

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kOverrideStarts = "([<{~";
constexpr std::string_view kContinents[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

template <class Number>
bool ReadNumber(std::string_view text, Number& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, code] = std::from_chars(text.data(), end, out);
    return !text.empty() && code == std::errc() && stop == end;
}

bool ReadZone(std::string_view text, int highest, std::uint8_t& zone) {
    int value = 0;
    if (!ReadNumber(text, value) || value < 1 || value > highest) return false;
    zone = static_cast<std::uint8_t>(value);
    return true;
}

bool ReadContinent(std::string_view text, std::array<char, 2>& continent) {
    text = Trim(text);
    if (std::find(std::begin(kContinents), std::end(kContinents), text) == std::end(kContinents))
        return false;
    continent = {text[0], text[1]};
    return true;
}

// The file counts west and hours to add to local time; a Location counts the other way.
bool ReadFlipped(std::string_view text, float& value) {
    if (!ReadNumber(text, value)) return false;
    value = -value;
    return true;
}

bool IsCallCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
}

bool OwnsHeapBuffer(const std::string& text) {
    const auto* inside = reinterpret_cast<const char*>(&text);
    return text.data() < inside || text.data() >= inside + sizeof text;
}

std::size_t HeapBytes(const std::string& text) {
    return OwnsHeapBuffer(text) ? text.capacity() + 1 : 0;
}

}  // namespace

// Reads the file line by line into a table; every failure names its line.
class CountryTable::Builder {
  public:
    explicit Builder(CountryTable& table) : table_(table) {}

    bool Line(std::string_view line, std::size_t number, std::string& error) {
        number_ = number;
        if (Trim(line).empty()) return true;
        const bool indented = kBlanks.find(line.front()) != std::string_view::npos;
        if (!indented) {
            if (in_entries_)
                return Fail("an entity line before the ';' that ends the last one", error);
            return Header(line, error);
        }
        if (!in_entries_) return Fail("an indented line with no entity line before it", error);
        return Entries(line, error);
    }

    bool Finish(std::string& error) {
        if (in_entries_) return Fail("the last entity has no ';' ending its entries", error);
        if (table_.entities_.empty()) return Fail("no entity line", error);
        const auto order = [this](const Entry& a, const Entry& b) {
            const auto keyA = table_.KeyOf(a), keyB = table_.KeyOf(b);
            if (keyA != keyB) return keyA < keyB;
            return table_.entities_[a.entity].cq_wae_only > table_.entities_[b.entity].cq_wae_only;
        };
        std::stable_sort(table_.whole_calls_.begin(), table_.whole_calls_.end(), order);
        std::stable_sort(table_.prefixes_.begin(), table_.prefixes_.end(), order);
        return true;
    }

  private:
    bool Fail(std::string_view what, std::string& error) const {
        error = "line " + std::to_string(number_) + ": " + std::string(what);
        return false;
    }

    bool Header(std::string_view line, std::string& error) {
        std::string_view fields[8];
        for (auto& field : fields) {
            const auto colon = line.find(':');
            if (colon == std::string_view::npos)
                return Fail("an entity line needs eight fields, each ended by ':'", error);
            field = Trim(line.substr(0, colon));
            line.remove_prefix(colon + 1);
        }
        if (!Trim(line).empty()) return Fail("text after the eighth field", error);
        if (table_.entities_.size() > std::numeric_limits<EntityId>::max())
            return Fail("more entities than the table can number", error);

        Entity entity;
        entity.name = std::string(fields[0]);
        std::string_view prefix = fields[7];
        entity.cq_wae_only = !prefix.empty() && prefix.front() == '*';
        if (entity.cq_wae_only) prefix.remove_prefix(1);
        entity.primary_prefix = std::string(prefix);
        Location& at = entity.location;
        if (entity.name.empty() || prefix.empty())
            return Fail("an entity needs a name and a primary prefix", error);
        if (!ReadZone(fields[1], 40, at.cq_zone)) return Fail("no CQ zone from 1 to 40", error);
        if (!ReadZone(fields[2], 90, at.itu_zone)) return Fail("no ITU zone from 1 to 90", error);
        if (!ReadContinent(fields[3], at.continent)) return Fail("no continent", error);
        if (!ReadNumber(fields[4], at.latitude) || !ReadFlipped(fields[5], at.longitude) ||
            !ReadFlipped(fields[6], at.utc_offset))
            return Fail("latitude, longitude and UTC offset must be numbers", error);

        entity_location_ = static_cast<std::uint32_t>(table_.locations_.size());
        table_.locations_.push_back(at);
        table_.entities_.push_back(std::move(entity));
        in_entries_ = true;
        return true;
    }

    bool Entries(std::string_view line, std::string& error) {
        while (!line.empty()) {
            const auto stop = line.find_first_of(",;");
            if (!AddEntry(Trim(line.substr(0, stop)), error)) return false;
            if (stop == std::string_view::npos) break;
            if (line[stop] == ';') {
                in_entries_ = false;
                if (!Trim(line.substr(stop + 1)).empty())
                    return Fail("text after the ';' that ends an entity", error);
                break;
            }
            line.remove_prefix(stop + 1);
        }
        return true;
    }

    bool AddEntry(std::string_view token, std::string& error) {
        if (token.empty()) return true;  // a comma at the end of a line
        const bool whole = token.front() == '=';
        if (whole) token.remove_prefix(1);
        const auto keyEnd = std::min(token.find_first_of(kOverrideStarts), token.size());
        const std::string_view key = token.substr(0, keyEnd);
        if (key.empty() || key.size() > std::numeric_limits<std::uint8_t>::max() ||
            !std::all_of(key.begin(), key.end(), IsCallCharacter))
            return Fail("an entry must be letters, digits and '/'", error);

        std::uint32_t location = entity_location_;
        if (keyEnd < token.size()) {
            Location overridden = table_.locations_[entity_location_];
            if (!Overrides(token.substr(keyEnd), overridden, error)) return false;
            location = static_cast<std::uint32_t>(table_.locations_.size());
            table_.locations_.push_back(overridden);
        }
        const auto entity = static_cast<EntityId>(table_.entities_.size() - 1);
        const CountryTable::Entry entry{static_cast<std::uint32_t>(table_.keys_.size()),
                                        static_cast<std::uint8_t>(key.size()), entity, location};
        table_.keys_.append(key);
        (whole ? table_.whole_calls_ : table_.prefixes_).push_back(entry);
        if (!whole) table_.longest_prefix_ = std::max(table_.longest_prefix_, key.size());
        return true;
    }

    bool Overrides(std::string_view text, Location& at, std::string& error) {
        static constexpr std::string_view kOpen = "([<{~", kClose = ")]>}~";
        while (!text.empty()) {
            const auto kind = kOpen.find(text.front());
            const auto close = kind == std::string_view::npos ? kind : text.find(kClose[kind], 1);
            if (close == std::string_view::npos)
                return Fail("an override must be (CQ), [ITU], <lat/long>, {continent} or ~UTC~",
                            error);
            const std::string_view inside = text.substr(1, close - 1);
            bool read = false;
            switch (text.front()) {
                case '(':
                    read = ReadZone(inside, 40, at.cq_zone);
                    break;
                case '[':
                    read = ReadZone(inside, 90, at.itu_zone);
                    break;
                case '{':
                    read = ReadContinent(inside, at.continent);
                    break;
                case '~':
                    read = ReadFlipped(inside, at.utc_offset);
                    break;
                case '<': {
                    const auto slash = inside.find('/');
                    read = slash != std::string_view::npos &&
                           ReadNumber(inside.substr(0, slash), at.latitude) &&
                           ReadFlipped(inside.substr(slash + 1), at.longitude);
                    break;
                }
            }
            if (!read) return Fail("an override's value is out of range or no number", error);
            text.remove_prefix(close + 1);
        }
        return true;
    }

    CountryTable& table_;
    std::size_t number_ = 0;
    bool in_entries_ = false;
    std::uint32_t entity_location_ = 0;
};

std::optional<CountryTable> CountryTable::Parse(std::string_view text, std::string& error) {
    CountryTable table;
    Builder builder(table);
    std::size_t number = 0;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        if (!builder.Line(text.substr(0, end), ++number, error)) return std::nullopt;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    if (!builder.Finish(error)) return std::nullopt;
    table.keys_.shrink_to_fit();
    table.locations_.shrink_to_fit();
    table.whole_calls_.shrink_to_fit();
    table.prefixes_.shrink_to_fit();
    table.entities_.shrink_to_fit();
    return table;
}

std::string_view CountryTable::KeyOf(const Entry& entry) const {
    return std::string_view(keys_).substr(entry.key_offset, entry.key_length);
}

std::optional<EntryMatch> CountryTable::Find(const std::vector<Entry>& entries,
                                             std::string_view key, EntityScope scope) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), key,
                               [this](const Entry& e, std::string_view k) { return KeyOf(e) < k; });
    for (; it != entries.end() && KeyOf(*it) == key; ++it) {
        if (scope == EntityScope::DxccOnly && entities_[it->entity].cq_wae_only) continue;
        return EntryMatch{it->entity, KeyOf(*it), &locations_[it->location]};
    }
    return std::nullopt;
}

std::optional<EntryMatch> CountryTable::WholeCall(std::string_view call, EntityScope scope) const {
    return Find(whole_calls_, call, scope);
}

std::optional<EntryMatch> CountryTable::LongestPrefix(std::string_view text, EntityScope scope,
                                                      std::size_t max_length) const {
    for (auto length = std::min({text.size(), longest_prefix_, max_length}); length > 0; --length)
        if (auto match = Find(prefixes_, text.substr(0, length), scope)) return match;
    return std::nullopt;
}

std::size_t CountryTable::MemoryBytes() const {
    std::size_t bytes = entities_.capacity() * sizeof(Entity) +
                        locations_.capacity() * sizeof(Location) + HeapBytes(keys_) +
                        (whole_calls_.capacity() + prefixes_.capacity()) * sizeof(Entry);
    for (const Entity& entity : entities_)
        bytes += HeapBytes(entity.name) + HeapBytes(entity.primary_prefix);
    return bytes;
}

}  // namespace country
