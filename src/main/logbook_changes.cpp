#include "main/logbook_changes.h"

#include <algorithm>
#include <unordered_set>

namespace app {

namespace {

// FNV-1a over every field's name and value: tells an edited record from its old self.
std::uint64_t Digest(const companions::AdifRecord& record) {
    std::uint64_t hash = 1469598103934665603u;
    const auto add = [&](const std::string& text) {
        for (const char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211u;
        }
        hash ^= 0xFF;
        hash *= 1099511628211u;
    };
    for (const companions::AdifField& field : record.fields) {
        add(field.name);
        add(field.value);
    }
    return hash;
}

}  // namespace

std::string DescribeQso(const companions::AdifRecord& record) {
    std::string text = record.Field("CALL");
    const std::string date = record.Field("QSO_DATE");
    if (date.size() == 8) {
        text.append(" ").append(date, 0, 4).append("-").append(date, 4, 2).append("-");
        text.append(date, 6, 2);
    }
    for (const std::string& part : {companions::TimeOnOf(record), record.Field("BAND"),
                                    record.Field("MODE"), record.Field("SUBMODE")}) {
        if (!part.empty()) text.append(" ").append(part);
    }
    return text;
}

LogbookNews LogbookMemory::FirstLook(const companions::LogbookChange& change, QsoLedger& ledger) {
    LogbookNews news;
    held_.clear();
    for (std::size_t i = 0; i < change.records.size(); ++i) {
        const companions::AdifRecord& record = change.records[i];
        const std::string key = companions::QsoKeyOf(record);
        held_[key] = Digest(record);
        if (i < change.firstPast) {
            ledger.TakeAsSaved(key);
        } else if (!ledger.Taken(key)) {
            news.newQsos.push_back(record);
        }
    }
    news.notes.push_back("its " + std::to_string(change.firstPast) + " QSOs count as saved before");
    if (change.firstPast < change.records.size()) {
        news.notes.push_back(std::to_string(change.records.size() - change.firstPast) +
                             " QSOs were logged after the bridge last read it, before it ended "
                             "without closing: they are new");
    }
    return news;
}

LogbookNews LogbookMemory::Sort(const companions::LogbookChange& change, QsoLedger& ledger) {
    LogbookNews news;
    // What the file holds after this change: all of it anew, or the earlier records and
    // the appended ones.
    std::unordered_map<std::string, std::uint64_t> held =
        change.wholeFile ? std::unordered_map<std::string, std::uint64_t>{} : held_;
    std::unordered_set<std::string> seen;  // keys of this change's records
    struct Unknown {
        std::string key;
        const companions::AdifRecord* record;
    };
    std::vector<Unknown> unknown;
    for (const companions::AdifRecord& record : change.records) {
        const std::string key = companions::QsoKeyOf(record);
        const std::uint64_t digest = Digest(record);
        const bool again = !seen.insert(key).second;
        const auto before = held_.find(key);
        if (again) {
            news.notes.push_back("not sent again: " + DescribeQso(record) +
                                 " stands twice in Fldigi's logbook");
        } else if (!ledger.Taken(key)) {
            unknown.push_back({key, &record});
        } else if (!change.wholeFile) {
            news.notes.push_back("not sent again: " + DescribeQso(record) +
                                 " was taken before (Fldigi appended it once more)");
        } else if (before != held_.end() && before->second != digest) {
            news.notes.push_back("not sent again: " + DescribeQso(record) +
                                 " was edited in Fldigi after the bridge took it");
            news.edited.push_back(record);
        }
        held[key] = digest;
    }
    std::size_t gone = 0;
    if (change.wholeFile) {
        for (const auto& [key, digest] : held_) {
            if (held.count(key)) continue;
            ++gone;
            news.notes.push_back("no longer in Fldigi's logbook (edited or deleted there): " + key);
        }
    }
    // As many unknown records as have gone are those edited; the newest beyond are new.
    std::stable_sort(unknown.begin(), unknown.end(), [](const Unknown& a, const Unknown& b) {
        return companions::LoggedAtOf(*a.record) < companions::LoggedAtOf(*b.record);
    });
    const std::size_t edited = std::min(gone, unknown.size());
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        const companions::AdifRecord& record = *unknown[i].record;
        if (i < edited) {
            ledger.TakeAsSaved(unknown[i].key);
            news.notes.push_back("not sent again: " + DescribeQso(record) +
                                 " stands for a QSO edited in Fldigi after the bridge took it");
        } else {
            news.newQsos.push_back(record);
        }
    }
    held_ = std::move(held);
    return news;
}

}  // namespace app
