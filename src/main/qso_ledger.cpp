#include "main/qso_ledger.h"

#include <optional>
#include <string_view>
#include <vector>

#include "companions/fldigi_logbook.h"
#include "platform/platform.h"
#include "text/byte_digest.h"

namespace app {

namespace {

constexpr const char* kWaitingHeader =
    "QSOs that Fldigi logged and the bridge has not yet saved in Torvel. The bridge saves them"
    " as soon as Torvel's new-QSO window answers; Torvel can also import this file.\r\n"
    "<PROGRAMID:15>Fldigi-->Torvel<EOH>\r\n";

std::optional<std::string> Read(const std::string& path) {
    if (!platform::Files().FileExists(path)) return std::nullopt;
    std::string error;
    return platform::Files().ReadFile(path, error);
}

// The call a QSO's key begins with.
std::string CallOfKey(const std::string& key) { return key.substr(0, key.find(' ')); }

}  // namespace

bool QsoLedger::Taken(const std::string& key) const { return taken_.Contains(text::DigestOf(key)); }

bool QsoLedger::Worked(const std::string& call) const {
    return workedCalls_.Contains(text::DigestOf(call));
}

void QsoLedger::CountTakenForThisRun(const std::string& key) { taken_.Insert(text::DigestOf(key)); }

void QsoLedger::CountTakenForThisRun(std::vector<std::uint64_t> keyDigests) {
    taken_.InsertMany(std::move(keyDigests));
}

void QsoLedger::NoteRead(const LogbookRead& read) {
    unwrittenMark_ = FormatReadMark(read);
    RetryUnwritten();
}

void QsoLedger::AppendTaken(const std::string& key) {
    unwrittenKeys_ += key + "\r\n";
    RetryUnwritten();
}

void QsoLedger::RetryUnwritten() {
    if (!unwrittenKeys_.empty() &&
        platform::Files().AppendToFile(folder_ + kTakenFileName, unwrittenKeys_, keysError_,
                                       true)) {
        unwrittenKeys_.clear();
        keysError_.clear();
    }
    if (unwrittenMark_ &&
        platform::Files().WriteFileAtomic(folder_ + kReadFileName, *unwrittenMark_, markError_)) {
        unwrittenMark_.reset();
        markError_.clear();
    }
}

std::string QsoLedger::UnwrittenNote() const {
    std::string note;
    if (!unwrittenKeys_.empty()) {
        note = std::string(kTakenFileName) + " not written: " + keysError_;
    }
    if (unwrittenMark_) {
        note +=
            (note.empty() ? "" : "; ") + std::string(kReadFileName) + " not written: " + markError_;
    }
    return note;
}

void QsoLedger::Open(const std::string& folder) {
    folder_ = folder;
    taken_.Clear();
    waiting_.clear();
    workedCalls_.Clear();
    unwrittenKeys_.clear();
    unwrittenMark_.reset();
    const auto mark = Read(folder_ + kReadFileName);
    lastRead_ = mark ? ParseReadMark(*mark) : std::nullopt;
    if (const auto keys = Read(folder_ + kTakenFileName)) {
        // Line by line without a copy: 100,000 keys cost their digests only.
        std::vector<std::uint64_t> taken, calls;
        const std::string_view all(*keys);
        for (std::size_t at = 0; at < all.size();) {
            std::size_t end = all.find('\n', at);
            if (end == std::string_view::npos) end = all.size();
            std::string_view key = all.substr(at, end - at);
            if (!key.empty() && key.back() == '\r') key.remove_suffix(1);
            at = end + 1;
            if (key.empty()) continue;
            calls.push_back(text::DigestOf(key.substr(0, key.find(' '))));
            taken.push_back(text::DigestOf(key));
        }
        taken_.InsertMany(std::move(taken));
        workedCalls_.InsertMany(std::move(calls));
    }
    if (const auto waiting = Read(folder_ + kWaitingFileName)) {
        for (companions::AdifRecord& record : companions::ReadAdif(*waiting, true).records) {
            WaitingQso qso;
            qso.saving = !record.Field(kSavingField).empty();
            std::erase_if(record.fields, [](const auto& f) { return f.name == kSavingField; });
            qso.key = companions::QsoKeyOf(record);
            qso.record = std::move(record);
            taken_.Insert(text::DigestOf(qso.key));
            waiting_.push_back(std::move(qso));
        }
    }
}

bool QsoLedger::Take(companions::AdifRecord record, std::string& error) {
    WaitingQso qso;
    qso.key = companions::QsoKeyOf(record);
    qso.record = std::move(record);
    taken_.Insert(text::DigestOf(qso.key));
    workedCalls_.Insert(text::DigestOf(CallOfKey(qso.key)));
    const std::string key = qso.key;
    waiting_.push_back(std::move(qso));
    const bool written = WriteWaiting(error);
    // After the waiting file: a key without its QSO there would lose the QSO.
    AppendTaken(key);
    return written;
}

bool QsoLedger::MarkSaving(std::string& error) {
    if (waiting_.empty() || waiting_.front().saving) return true;
    waiting_.front().saving = true;
    return WriteWaiting(error);
}

bool QsoLedger::RemoveOldest(std::string& error) {
    if (waiting_.empty()) return true;
    waiting_.pop_front();
    return WriteWaiting(error);
}

bool QsoLedger::WriteWaiting(std::string& error) {
    // Written also when empty: a file that could not be removed would bring its QSOs back.
    std::string text = kWaitingHeader;
    for (const WaitingQso& qso : waiting_) {
        companions::AdifRecord record = qso.record;
        if (qso.saving) record.SetField(kSavingField, "saving");
        text += companions::WriteAdifRecord(record);
    }
    return platform::Files().WriteFileAtomic(folder_ + kWaitingFileName, text, error);
}

}  // namespace app
