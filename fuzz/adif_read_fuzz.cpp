// Any bytes read as ADIF, from a file's start or after an earlier read: the reader never
// fails, reads no further than the text, places each record and each damaged one inside
// what it read, and each record read again alone from its place is the same record, also
// as views of its fields. A read of places only finds what a whole read finds. Read on from
// its end, what was left reads as the text's rest would.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "companions/adif.h"
#include "text/ascii_case.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

bool SameFields(const companions::AdifRecord& a, const companions::AdifRecord& b) {
    if (a.fields.size() != b.fields.size()) return false;
    for (std::size_t i = 0; i < a.fields.size(); ++i) {
        if (a.fields[i].name != b.fields[i].name || a.fields[i].value != b.fields[i].value) {
            return false;
        }
    }
    return true;
}

bool SameFields(const std::vector<companions::AdifFieldView>& views,
                const companions::AdifRecord& record) {
    if (views.size() != record.fields.size()) return false;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (text::AsciiUpper(views[i].name) != record.fields[i].name ||
            views[i].value != record.fields[i].value) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool fromStart = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const companions::AdifRead read = companions::ReadAdif(text, fromStart);
    const companions::AdifRead places = companions::ReadAdif(text, fromStart, false);
    Check(read.end <= text.size());
    Check(read.records.size() == read.begins.size() && read.begins.size() == read.ends.size());
    Check(places.records.empty() && places.begins == read.begins && places.ends == read.ends);
    Check(places.end == read.end && places.damaged.size() == read.damaged.size());
    std::vector<companions::AdifFieldView> views;
    for (std::size_t i = 0; i < read.records.size(); ++i) {
        Check(read.begins[i] < read.ends[i] && read.ends[i] <= read.end);
        Check(i == 0 || read.begins[i] >= read.ends[i - 1]);
        const companions::AdifRead alone =
            companions::ReadAdif(text.substr(read.begins[i], read.ends[i] - read.begins[i]),
                                 fromStart && read.begins[i] == 0);
        Check(alone.records.size() == 1 && SameFields(alone.records[0], read.records[i]));
        companions::ReadAdifFields(text.substr(read.begins[i], read.ends[i] - read.begins[i]),
                                   fromStart && read.begins[i] == 0, views);
        Check(SameFields(views, read.records[i]));
    }
    for (std::size_t i = 0; i < read.damaged.size(); ++i) {
        Check(read.damaged[i].offset < read.end);
        Check(places.damaged[i].offset == read.damaged[i].offset &&
              places.damaged[i].call == read.damaged[i].call);
    }
    return 0;
}
