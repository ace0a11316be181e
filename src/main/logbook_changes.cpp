#include "main/logbook_changes.h"

#include <algorithm>

#include "text/byte_digest.h"

namespace app {

namespace {

// Tells an edited record from its old self.
std::uint64_t DigestOfFields(const companions::AdifRecord& record) {
    text::ByteDigest digest;
    for (const companions::AdifField& field : record.fields) {
        digest.AddPiece(field.name);
        digest.AddPiece(field.value);
    }
    return digest.Value();
}

// A record of a change, with the digests the memory keeps of it.
struct Seen {
    companions::AdifRecord record;
    std::string key;
    std::uint64_t keyDigest;
    std::uint64_t fieldsDigest;
};

Seen SeeRecord(const companions::LogbookChange& change, std::size_t i) {
    Seen seen{change.Record(i), {}, 0, 0};
    seen.key = companions::QsoKeyOf(seen.record);
    seen.keyDigest = text::DigestOf(seen.key);
    seen.fieldsDigest = DigestOfFields(seen.record);
    return seen;
}

std::string Count(std::size_t n) { return std::to_string(n) + (n == 1 ? " QSO" : " QSOs"); }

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

LogbookNews LogbookMemory::FirstLook(const companions::LogbookChange& change, QsoLedger& ledger,
                                     const std::optional<std::string>& newFrom,
                                     const std::string& why) {
    LogbookNews news;
    std::vector<std::uint64_t> keys, records, before;
    keys.reserve(change.Count());
    records.reserve(change.Count());
    for (std::size_t i = 0; i < change.Count(); ++i) {
        Seen seen = SeeRecord(change, i);
        keys.push_back(seen.keyDigest);
        records.push_back(seen.fieldsDigest);
        const bool loggedSince =
            i >= change.firstPast || (newFrom && companions::LoggedAtOf(seen.record) >= *newFrom);
        if (ledger.Taken(seen.key)) continue;
        if (loggedSince) {
            news.newQsos.push_back(std::move(seen.record));
        } else {
            before.push_back(seen.keyDigest);
        }
    }
    ledger.CountTakenForThisRun(std::move(before));
    keys_.Clear();
    records_.Clear();
    keys_.InsertMany(std::move(keys));
    records_.InsertMany(std::move(records));
    news.notes.push_back("its " + Count(change.Count() - news.newQsos.size()) +
                         " count as saved before");
    if (!news.newQsos.empty()) {
        news.notes.push_back("new QSOs (" + std::to_string(news.newQsos.size()) + "): " + why);
    }
    std::stable_sort(news.newQsos.begin(), news.newQsos.end(),
                     [](const companions::AdifRecord& a, const companions::AdifRecord& b) {
                         return companions::LoggedAtOf(a) < companions::LoggedAtOf(b);
                     });
    return news;
}

LogbookNews LogbookMemory::Classify(const companions::LogbookChange& change, QsoLedger& ledger,
                                    const std::string& runFrom) {
    if (!change.wholeFile) {
        LogbookNews news;
        for (std::size_t i = 0; i < change.Count(); ++i) {
            Seen seen = SeeRecord(change, i);
            const bool again = keys_.Contains(seen.keyDigest);
            keys_.Insert(seen.keyDigest);
            records_.Insert(seen.fieldsDigest);
            if (again || ledger.Taken(seen.key)) {
                news.notes.push_back("not sent again: " + DescribeQso(seen.record) +
                                     " was taken before (Fldigi appended it once more)");
            } else {
                news.newQsos.push_back(std::move(seen.record));
            }
        }
        return news;
    }
    // What the file holds now, and which of its keys stand more than once.
    std::vector<std::uint64_t> keys, records;
    keys.reserve(change.Count());
    records.reserve(change.Count());
    for (std::size_t i = 0; i < change.Count(); ++i) {
        const Seen seen = SeeRecord(change, i);
        keys.push_back(seen.keyDigest);
        records.push_back(seen.fieldsDigest);
    }
    DigestSet nowKeys;
    nowKeys.InsertMany(keys);
    const std::size_t gone = keys_.CountMissingFrom(nowKeys);
    if (keys_.Size() > 0 && gone == keys_.Size() && change.Count() > 0) {
        LogbookNews news =
            FirstLook(change, ledger, runFrom, "logged into it during this run of the bridge");
        news.notes.insert(news.notes.begin(),
                          "Fldigi's logbook holds none of the QSOs it held (archived, and begun "
                          "anew): it is followed as a new logbook");
        return news;
    }
    LogbookNews news;
    if (gone > 0) {
        news.notes.push_back(Count(gone) +
                             " no longer in Fldigi's logbook (edited or deleted there)");
    }
    // The keys that stand more than once: each is looked at only where it first stands.
    std::vector<std::uint64_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    DigestSet twice, passed;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i] == sorted[i - 1]) twice.Insert(sorted[i]);
    }
    struct Unknown {
        std::string key;
        companions::AdifRecord record;
        std::string loggedAt;
    };
    std::vector<Unknown> unknown;
    for (std::size_t i = 0; i < change.Count(); ++i) {
        Seen seen = SeeRecord(change, i);
        if (twice.Contains(seen.keyDigest)) {
            if (passed.Contains(seen.keyDigest)) {
                news.notes.push_back("not sent again: " + DescribeQso(seen.record) +
                                     " stands twice in Fldigi's logbook");
                continue;
            }
            passed.Insert(seen.keyDigest);
        }
        if (!ledger.Taken(seen.key)) {
            std::string loggedAt = companions::LoggedAtOf(seen.record);
            unknown.push_back({std::move(seen.key), std::move(seen.record), std::move(loggedAt)});
        } else if (keys_.Contains(seen.keyDigest) && !records_.Contains(seen.fieldsDigest)) {
            news.notes.push_back("not sent again: " + DescribeQso(seen.record) +
                                 " was edited in Fldigi after the bridge took it");
        }
    }
    // As many unknown records as have gone are those edited; the newest beyond are new.
    std::stable_sort(unknown.begin(), unknown.end(),
                     [](const Unknown& a, const Unknown& b) { return a.loggedAt < b.loggedAt; });
    const std::size_t edited = std::min(gone, unknown.size());
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        if (i < edited) {
            ledger.CountTakenForThisRun(unknown[i].key);
            news.notes.push_back("not sent again: " + DescribeQso(unknown[i].record) +
                                 " stands for a QSO edited in Fldigi after the bridge took it");
        } else {
            news.newQsos.push_back(std::move(unknown[i].record));
        }
    }
    keys_.Clear();
    records_.Clear();
    keys_.InsertMany(std::move(keys));
    records_.InsertMany(std::move(records));
    return news;
}

}  // namespace app
