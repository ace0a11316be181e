#include "main/logbook_changes.h"

#include <algorithm>
#include <iterator>

namespace app {

namespace {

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
    std::vector<std::uint64_t> before;
    for (std::size_t i = 0; i < change.Count(); ++i) {
        const companions::RecordSummary& seen = change.summaries[i];
        if (ledger.Taken(seen.key)) continue;
        if (i >= change.firstPast || (newFrom && seen.loggedAt >= *newFrom)) {
            news.newQsos.push_back(change.Record(i));
        } else {
            before.push_back(seen.key);
        }
    }
    ledger.CountTakenForThisRun(std::move(before));
    keys_.AssignSorted(change.sortedKeys);
    records_.AssignSorted(change.sortedFields);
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
            const companions::RecordSummary& seen = change.summaries[i];
            const bool again = keys_.Contains(seen.key);
            keys_.Insert(seen.key);
            records_.Insert(seen.fields);
            companions::AdifRecord record = change.Record(i);
            if (again || ledger.Taken(seen.key)) {
                news.notes.push_back("not sent again: " + DescribeQso(record) +
                                     " was taken before (Fldigi appended it once more)");
            } else {
                news.newQsos.push_back(std::move(record));
            }
        }
        return news;
    }
    // What the file holds now against what it held: walks of the sorted digests, so that
    // a record costs a look into the few that differ.
    const std::vector<std::uint64_t>& heldKeys = keys_.Sorted();
    std::vector<std::uint64_t> goneKeys, freshKeys, changedFields;
    std::set_difference(heldKeys.begin(), heldKeys.end(), change.sortedKeys.begin(),
                        change.sortedKeys.end(), std::back_inserter(goneKeys));
    const std::size_t gone = goneKeys.size();
    if (!heldKeys.empty() && gone == heldKeys.size() && change.Count() > 0) {
        LogbookNews news =
            FirstLook(change, ledger, runFrom, "logged into it during this run of the bridge");
        news.notes.insert(news.notes.begin(),
                          "Fldigi's logbook holds none of the QSOs it held (archived, and begun "
                          "anew): it is followed as a new logbook");
        return news;
    }
    std::set_difference(change.sortedKeys.begin(), change.sortedKeys.end(), heldKeys.begin(),
                        heldKeys.end(), std::back_inserter(freshKeys));
    const std::vector<std::uint64_t>& heldFields = records_.Sorted();
    std::set_difference(change.sortedFields.begin(), change.sortedFields.end(), heldFields.begin(),
                        heldFields.end(), std::back_inserter(changedFields));
    DigestSet fresh, changed, twice, passed;
    fresh.AssignSorted(std::move(freshKeys));
    changed.AssignSorted(std::move(changedFields));
    // The keys that stand more than once: each is looked at only where it first stands.
    for (std::size_t i = 1; i < change.sortedKeys.size(); ++i) {
        if (change.sortedKeys[i] == change.sortedKeys[i - 1]) twice.Insert(change.sortedKeys[i]);
    }
    LogbookNews news;
    if (gone > 0) {
        news.notes.push_back(Count(gone) +
                             " no longer in Fldigi's logbook (edited or deleted there)");
    }
    std::vector<std::size_t> unknown;
    for (std::size_t i = 0; i < change.Count(); ++i) {
        const companions::RecordSummary& seen = change.summaries[i];
        if (twice.Size() > 0 && twice.Contains(seen.key)) {
            if (passed.Contains(seen.key)) {
                news.notes.push_back("not sent again: " + DescribeQso(change.Record(i)) +
                                     " stands twice in Fldigi's logbook");
                continue;
            }
            passed.Insert(seen.key);
        }
        if (fresh.Contains(seen.key)) {
            if (!ledger.Taken(seen.key)) unknown.push_back(i);
        } else if (changed.Contains(seen.fields) && ledger.Taken(seen.key)) {
            companions::AdifRecord record = change.Record(i);
            news.notes.push_back("not sent again: " + DescribeQso(record) +
                                 " was edited in Fldigi after the bridge took it");
            news.edited.push_back(std::move(record));
        }
    }
    // As many unknown records as have gone are those edited; the newest beyond are new.
    std::stable_sort(unknown.begin(), unknown.end(), [&change](std::size_t a, std::size_t b) {
        return change.summaries[a].loggedAt < change.summaries[b].loggedAt;
    });
    const std::size_t edited = std::min(gone, unknown.size());
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        companions::AdifRecord record = change.Record(unknown[i]);
        if (i < edited) {
            ledger.CountTakenForThisRun(companions::QsoKeyOf(record));
            news.notes.push_back("not sent again: " + DescribeQso(record) +
                                 " stands for a QSO edited in Fldigi after the bridge took it");
        } else {
            news.newQsos.push_back(std::move(record));
        }
    }
    keys_.AssignSorted(change.sortedKeys);
    records_.AssignSorted(change.sortedFields);
    return news;
}

}  // namespace app
