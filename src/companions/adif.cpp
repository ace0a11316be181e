#include "companions/adif.h"

#include <charconv>
#include <optional>

#include "text/ascii_case.h"

namespace companions {

namespace {

// Longer values than this are taken for a broken length, not for a field.
constexpr std::size_t kMaxValueLength = 1000000;

// The value length of a tag's inside "NAME:LENGTH" or "NAME:LENGTH:TYPE"; nothing when it
// has none that can be read.
std::optional<std::size_t> LengthOf(std::string_view inside, std::size_t colon) {
    std::string_view digits = inside.substr(colon + 1);
    digits = digits.substr(0, digits.find(':'));
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        length > kMaxValueLength) {
        return std::nullopt;
    }
    return length;
}

// Where the first <EOR> (any case) at or after from and before to begins; npos without one.
std::size_t FindEor(std::string_view text, std::size_t from, std::size_t to) {
    for (std::size_t at = text.find('<', from); at != std::string_view::npos && at + 5 <= to;
         at = text.find('<', at + 1)) {
        if (text::SameIgnoringCase(text.substr(at, 5), "<EOR>")) return at;
    }
    return std::string_view::npos;
}

// The value of the first well-formed CALL field in text, read on its own (a damaged
// record's rest); empty without one.
std::string CallIn(std::string_view text) {
    for (std::size_t open = text.find('<'); open != std::string_view::npos;
         open = text.find('<', open + 1)) {
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos) break;
        const std::string_view inside = text.substr(open + 1, close - open - 1);
        const std::size_t colon = inside.find(':');
        if (colon == std::string_view::npos ||
            !text::SameIgnoringCase(inside.substr(0, colon), "CALL"))
            continue;
        const std::optional<std::size_t> length = LengthOf(inside, colon);
        if (length && text.size() - (close + 1) >= *length) {
            return std::string(text.substr(close + 1, *length));
        }
    }
    return {};
}

}  // namespace

std::string AdifRecord::Field(std::string_view name) const {
    for (const AdifField& field : fields) {
        if (field.name == name) return field.value;
    }
    return {};
}

void AdifRecord::SetField(std::string_view name, std::string value) {
    for (AdifField& field : fields) {
        if (field.name == name) {
            field.value = std::move(value);
            return;
        }
    }
    fields.push_back({std::string(name), std::move(value)});
}

namespace {

// What a read keeps of the fields of the record under way: the whole records, only the
// CALL (to name a damaged record), or views of one record's fields.
struct WholeRecords {
    static constexpr bool kPlaces = true;
    AdifRead& read;
    AdifRecord current;
    void Add(std::string_view name, std::string_view value) {
        current.fields.push_back({text::AsciiUpper(name), std::string(value)});
    }
    std::string Call() const { return current.Field("CALL"); }
    void Clear() { current = {}; }
    void End() {
        read.records.push_back(std::move(current));
        current = {};
    }
};

struct PlacesOnly {
    static constexpr bool kPlaces = true;
    bool named = false;  // by its first CALL, as the record's Field, an empty one too
    std::string_view call;
    void Add(std::string_view name, std::string_view value) {
        if (named || !text::SameIgnoringCase(name, "CALL")) return;
        named = true;
        call = value;
    }
    std::string Call() const { return std::string(call); }
    void Clear() { *this = {}; }
    void End() { *this = {}; }
};

struct FieldViews {
    static constexpr bool kPlaces = false;  // of one record, whose place is known
    std::vector<AdifFieldView>& fields;
    void Add(std::string_view name, std::string_view value) { fields.push_back({name, value}); }
    std::string Call() const { return std::string(FieldOf(fields, "CALL")); }
    void Clear() { fields.clear(); }
    void End() {}
};

template <typename Fields>
void Read(std::string_view text, bool fromStart, AdifRead& read, Fields& current) {
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) break;
        // A "<" inside what looked like a tag starts the tag anew.
        const std::size_t close = text.find_first_of("<>", open + 1);
        if (close == std::string_view::npos) break;
        if (text[close] == '<') {
            at = close;
            continue;
        }
        const std::string_view inside = text.substr(open + 1, close - open - 1);
        at = close + 1;
        if (text::SameIgnoringCase(inside, "EOR")) {
            current.End();
            if constexpr (Fields::kPlaces) {
                read.begins.push_back(read.end);
                read.ends.push_back(at);
            }
            read.end = at;
            continue;
        }
        if (text::SameIgnoringCase(inside, "EOH")) {
            // Only before the first <EOR>, a damaged record's included.
            if (fromStart && read.end == 0) {
                current.Clear();  // the header's own fields
                read.header = true;
            }
            continue;
        }
        const std::size_t colon = inside.find(':');
        if (colon == std::string_view::npos || colon == 0) continue;
        const std::optional<std::size_t> length = LengthOf(inside, colon);
        if (!length) continue;
        const bool complete = text.size() - at >= *length;
        const std::size_t valueEnd = complete ? at + *length : text.size();
        const std::size_t eor = FindEor(text, at, valueEnd);
        if (eor != std::string_view::npos &&
            (!complete || FindEor(text, eor + 5, valueEnd) != std::string_view::npos)) {
            // The call may stand before the broken tag or between it and the <EOR>.
            std::string call = current.Call();
            if (call.empty()) call = CallIn(text.substr(at, eor - at));
            read.damaged.push_back({open, std::move(call)});
            current.Clear();
            at = eor + 5;
            read.end = at;
            continue;
        }
        if (!complete) break;  // the value is not all there yet
        current.Add(inside.substr(0, colon), text.substr(at, *length));
        at += *length;
    }
}

}  // namespace

AdifRead ReadAdif(std::string_view text, bool fromStart, bool keepRecords) {
    AdifRead read;
    if (keepRecords) {
        WholeRecords records{read, {}};
        Read(text, fromStart, read, records);
    } else {
        PlacesOnly places;
        Read(text, fromStart, read, places);
    }
    return read;
}

void ReadAdifFields(std::string_view record, bool fromStart, std::vector<AdifFieldView>& fields) {
    fields.clear();
    AdifRead read;
    FieldViews views{fields};
    Read(record, fromStart, read, views);
}

std::string_view FieldOf(std::span<const AdifFieldView> fields, std::string_view name) {
    for (const AdifFieldView& field : fields) {
        if (text::SameIgnoringCase(field.name, name)) return field.value;
    }
    return {};
}

std::string WriteAdifRecord(const AdifRecord& record) {
    std::string text;
    for (const AdifField& field : record.fields) {
        text += "<" + field.name + ":" + std::to_string(field.value.size()) + ">" + field.value;
    }
    return text + "<EOR>\r\n";
}

}  // namespace companions
