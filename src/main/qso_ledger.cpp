/*
 * Keeps the queue of QSOs bound for Torvel in memory and mirrors it to disk. Open comes first, as
 * it sets the folder that every write uses. Take then queues a QSO, BeginSave marks it before the
 * press, and Remove or SetLife records the outcome; each change to the queue rewrites the whole
 * waiting file, while taken keys are appended to theirs. A failed write does not undo the change
 * in memory: it stays owed until KeepOnDisk (the waiting file) or RetryUnwritten (the keys and the
 * read mark) gets it through.
 */
#include "main/qso_ledger.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "companions/fldigi_logbook.h"
#include "platform/platform.h"
#include "text/byte_digest.h"

namespace app {

namespace {

// The text before <EOH> is an ADIF header, which must not begin with "<". The 15 is the length of
// "Fldigi-->Torvel" and has to change with it.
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

// The state field of a waiting record: "saving window=<handle> process=<id>" or "unsure".
std::string StateText(const WaitingQso& qso) {
    switch (qso.life) {
        case QsoLife::kSaving:
            return "saving window=" + std::to_string(qso.pressedIn.window) +
                   " process=" + std::to_string(qso.pressedIn.process);
        case QsoLife::kUnsure:
            return "unsure";
        default:
            return {};
    }
}

// A number after "name=" in the state text; 0 when there is none (a file of an earlier
// version marked "saving" alone: no window can match it).
std::uint64_t NumberAfter(const std::string& state, const std::string& name) {
    const std::size_t at = state.find(name + "=");
    if (at == std::string::npos) return 0;
    std::uint64_t number = 0;
    for (std::size_t i = at + name.size() + 1; i < state.size(); ++i) {
        // Ends at the first character that is no digit, such as the space before "process=", or
        // before the next step could overflow.
        if (state[i] < '0' || state[i] > '9' || number > UINT64_MAX / 10 - 1) break;
        number = number * 10 + static_cast<std::uint64_t>(state[i] - '0');
    }
    return number;
}

// The reverse of StateText. A waiting QSO is written without a state, so an empty or unknown text
// leaves life at its default, kWaiting.
void ReadState(const std::string& state, WaitingQso& qso) {
    if (state.rfind("saving", 0) == 0) {
        qso.life = QsoLife::kSaving;
        qso.pressedIn = {static_cast<platform::WindowHandle>(NumberAfter(state, "window")),
                         static_cast<platform::ProcessId>(NumberAfter(state, "process"))};
    } else if (state == "unsure") {
        qso.life = QsoLife::kUnsure;
    }
}

}  // namespace

QsoLife SettleUnfinishedSave(const SaveMark& pressedIn, const TorvelForm& now) {
    // The null check stands apart because a missing mark (0, 0) would otherwise equal the null
    // mark that means no window is open, and the save could be settled on no evidence.
    if (pressedIn.window == 0 || now.window != pressedIn) return QsoLife::kUnsure;
    if (!now.showsCall) return QsoLife::kSaving;
    return *now.showsCall ? QsoLife::kUnsure : QsoLife::kSaved;
}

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

// Keys still owed from an earlier failure go out ahead of this one, in the same append.
void QsoLedger::AppendTaken(const std::string& key) {
    unwrittenKeys_ += key + "\r\n";
    RetryUnwritten();
}

void QsoLedger::RetryUnwritten() {
    // The keys go before the mark, since writing them can be what lets the mark go in this same
    // call.
    if (!unwrittenKeys_.empty() &&
        platform::Files().AppendToFile(folder_ + kTakenFileName, unwrittenKeys_, keysError_,
                                       true)) {
        unwrittenKeys_.clear();
        keysError_.clear();
        for (WaitingQso& qso : waiting_) qso.keyOnDisk = true;
    }
    // If both the waiting file and the key failed for one QSO, the mark stays owed even though
    // LogbookRead.txt itself could be written; once either is on the disk, the next call writes
    // the mark.
    const bool inMemoryOnly = std::any_of(waiting_.begin(), waiting_.end(),
                                          [](const auto& qso) { return !qso.OnDiskSomewhere(); });
    if (unwrittenMark_ && !inMemoryOnly &&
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
    // A mark that is only held back has met no write error, so the note does not mention it.
    if (unwrittenMark_ && !markError_.empty()) {
        note +=
            (note.empty() ? "" : "; ") + std::string(kReadFileName) + " not written: " + markError_;
    }
    return note;
}

void QsoLedger::Open(const std::string& folder) {
    folder_ = folder;
    unwritten_ = false;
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
            ReadState(record.Field(kSavingField), qso);
            qso.onDisk = qso.life;
            // The state belongs to the file, not to the QSO: it is read first, then taken out, so
            // that the record is again as Fldigi logged it. WriteWaiting adds the current state to
            // a copy.
            std::erase_if(record.fields, [](const auto& f) { return f.name == kSavingField; });
            qso.key = companions::QsoKeyOf(record);
            qso.record = std::move(record);
            // The program may have ended after the waiting file was written but before the key was
            // appended; without this the logbook's record would look new and be queued twice.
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
    // Copied, as qso is moved into the queue before the key is appended.
    const std::string key = qso.key;
    waiting_.push_back(std::move(qso));
    const bool written = WriteWaiting(error);
    // After the waiting file: a key without its QSO there would lose the QSO.
    AppendTaken(key);
    return written;
}

const WaitingQso* QsoLedger::Next() const {
    for (const WaitingQso& qso : waiting_) {
        if (qso.life == QsoLife::kWaiting || qso.life == QsoLife::kSaving) return &qso;
    }
    return nullptr;
}

// The pointer aims into the queue. Take leaves it valid, but SaveAgain and Remove may not, so it
// must not be kept across them.
const WaitingQso* QsoLedger::Find(const std::string& key) const {
    for (const WaitingQso& qso : waiting_) {
        if (qso.key == key) return &qso;
    }
    return nullptr;
}

WaitingQso* QsoLedger::FindMutable(const std::string& key) {
    return const_cast<WaitingQso*>(Find(key));
}

bool QsoLedger::BeginSave(const std::string& key, const SaveMark& window, std::string& error) {
    WaitingQso* qso = FindMutable(key);
    if (qso == nullptr) return false;
    qso->life = QsoLife::kSaving;
    // This mark stays in memory even when the result is false; SetLife is what puts the QSO back
    // to waiting.
    qso->pressedIn = window;
    // Only a file that lists it as waiting would make the next start save it again: one
    // that marks an earlier save, or has it unsure, makes that start settle it.
    if (WriteWaiting(error)) return true;
    // Reached only when the write failed, so onDisk still tells what the older file says: kWaiting
    // gives false, kUnsure gives true. For a QSO the file never held, the key alone decides.
    return qso->onDisk ? *qso->onDisk != QsoLife::kWaiting : qso->keyOnDisk;
}

// An unknown key gives true, as nothing is owed for it. The old pressedIn may stay, since
// StateText writes it only for kSaving.
bool QsoLedger::SetLife(const std::string& key, QsoLife life, std::string& error) {
    WaitingQso* qso = FindMutable(key);
    if (qso == nullptr) return true;
    qso->life = life;
    return WriteWaiting(error);
}

bool QsoLedger::SaveAgain(const std::string& key, std::string& error) {
    const auto at = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&key](const WaitingQso& qso) { return qso.key == key; });
    if (at == waiting_.end() || at->life != QsoLife::kUnsure) return false;
    WaitingQso qso = std::move(*at);
    qso.life = QsoLife::kWaiting;
    // Erased before the new place is looked for, because erasing would invalidate that iterator.
    waiting_.erase(at);
    // Before the others that wait, but behind a save under way: the form that settles it
    // must not be filled over.
    auto place = std::find_if(waiting_.begin(), waiting_.end(), [](const WaitingQso& other) {
        return other.life == QsoLife::kWaiting || other.life == QsoLife::kSaving;
    });
    // With A unsure, B saving, C waiting and D unsure, Save again on D gives A, B, D, C.
    if (place != waiting_.end() && place->life == QsoLife::kSaving) ++place;
    waiting_.insert(place, std::move(qso));
    // A failed write does not change the answer: the QSO waits again in memory, and KeepOnDisk
    // repeats the write.
    WriteWaiting(error);
    return true;
}

// The key must be the caller's own copy: a reference into the queue would change while erase_if
// moves the QSOs. On false the QSO is gone from memory, but the file lists it until a later write
// succeeds.
bool QsoLedger::Remove(const std::string& key, std::string& error) {
    std::erase_if(waiting_, [&key](const WaitingQso& qso) { return qso.key == key; });
    return WriteWaiting(error);
}

// Costs no write when nothing is owed, so it can be called often; error is cleared so that no
// older reason remains.
bool QsoLedger::KeepOnDisk(std::string& error) {
    error.clear();
    return !unwritten_ || WriteWaiting(error);
}

bool QsoLedger::WriteWaiting(std::string& error) {
    // Written also when empty: a file that could not be removed would bring its QSOs back.
    std::string text = kWaitingHeader;
    for (const WaitingQso& qso : waiting_) {
        companions::AdifRecord record = qso.record;
        if (const std::string state = StateText(qso); !state.empty()) {
            record.SetField(kSavingField, state);
        }
        text += companions::WriteAdifRecord(record);
    }
    unwritten_ = !platform::Files().WriteFileAtomic(folder_ + kWaitingFileName, text, error);
    if (unwritten_) return false;
    // Updated only after a successful write, since BeginSave relies on onDisk to tell what the
    // file really holds when a later write fails.
    for (WaitingQso& qso : waiting_) qso.onDisk = qso.life;
    return true;
}

}  // namespace app
