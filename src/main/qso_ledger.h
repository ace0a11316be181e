// Which QSOs of Fldigi's logbook the bridge has taken, and those of them still waiting for
// Torvel, kept in files beside the program so that no QSO is lost or doubled whenever the
// program ends: WaitingQsos.adi (ADIF, so an operator could import it by hand),
// TakenQsos.txt (a QSO's key per line) and LogbookRead.txt (how far the logbook was read,
// and whether the program closed since). A QSO is written to the waiting file before
// anything else is done with it, and leaves it only once Torvel has saved it; a save's press
// is marked there before it goes out, so that the next start settles it from evidence
// (SettleUnfinishedSave) rather than pressing again.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "companions/adif.h"
#include "companions/fldigi_logbook.h"
#include "main/digest_set.h"
#include "main/logbook_read_mark.h"
#include "platform/window_system.h"

namespace app {

inline constexpr const char* kWaitingFileName = "WaitingQsos.adi";
inline constexpr const char* kTakenFileName = "TakenQsos.txt";
inline constexpr const char* kReadFileName = "LogbookRead.txt";
// The field of a waiting record that keeps where its save stands: "saving" with the window
// the save was pressed in, or "unsure".
inline constexpr const char* kSavingField = "APP_FLDIGITORVEL_STATE";

// The life of a QSO the bridge takes from Fldigi's logbook. Only the first four are held in
// the ledger; a saved or unsent QSO is out of it.
//
//   life       meaning                                 next, and on what
//   kTaken     read from the logbook                   kWaiting: queued (and written to
//                                                      WaitingQsos.adi, or held in memory
//                                                      while that write fails);
//                                                      kNotSent: no call, or an edit of a
//                                                      QSO taken before
//   kWaiting   waits for Torvel's new-QSO window       kSaving: filled in, and the save's
//                                                      press begins, marked first with the
//                                                      window it goes to
//   kSaving    pressed, not seen to end                kSaved: the press reached Torvel;
//                                                      or SettleUnfinishedSave: the same
//                                                      window no longer shows its call;
//                                                      kUnsure: SettleUnfinishedSave on any
//                                                      other evidence
//   kUnsure    Torvel may or may not have it: never    kWaiting: the operator's Save again;
//              sent again on its own, never shown      kSaved: the operator's "It is in
//              as saved                                Torvel"
//   kSaved     Torvel has it: out of the ledger
//   kNotSent   never sent to Torvel
enum class QsoLife { kTaken, kWaiting, kSaving, kUnsure, kSaved, kNotSent };

// The window a save was pressed in: its handle and its program's process, which both
// survive a restart of the bridge, and together tell Torvel's window from a new one after
// Torvel started again (a new process) or opened another.
struct SaveMark {
    platform::WindowHandle window = 0;
    platform::ProcessId process = 0;
    bool operator==(const SaveMark&) const = default;
};

// What Torvel shows when a save that began has to be settled.
struct TorvelForm {
    SaveMark window;  // the new-QSO window now; a null window when there is none
    // Whether its call field holds the QSO's call; nothing when it did not answer.
    std::optional<bool> showsCall;
};

// Settles a save that began and was not seen to end, on evidence that cannot mean
// something else: Torvel empties its form when it saves, so the window the press went to
// no longer showing the call has saved it. A new form (another window, Torvel started
// anew) is empty whether Torvel saved or not, and a form that still shows the call may be
// the operator's next QSO with that station: unsure. kSaving while the window does not
// answer, as nothing can be told yet.
QsoLife SettleUnfinishedSave(const SaveMark& pressedIn, const TorvelForm& now);

struct WaitingQso {
    companions::AdifRecord record;
    std::string key;  // companions::QsoKeyOf
    QsoLife life = QsoLife::kWaiting;
    SaveMark pressedIn;  // kSaving: the window its save was pressed in
    // What WaitingQsos.adi holds of it: nothing when the file never held it (its writes
    // failed), else its life as last written.
    std::optional<QsoLife> onDisk;
    bool keyOnDisk = false;  // TakenQsos.txt holds its key
    // Whether a later start would know the QSO was taken: the waiting file holds it, or
    // TakenQsos.txt its key. A QSO in memory only is never pressed into Torvel, and the read
    // mark is not moved past it, so that the next start finds it again in Fldigi's logbook.
    bool OnDiskSomewhere() const { return onDisk.has_value() || keyOnDisk; }
};

class QsoLedger {
  public:
    // The ledger kept in that folder (ending in a path delimiter): the QSOs waiting there
    // and the keys taken are read. Missing files are an empty ledger.
    void Open(const std::string& folder);

    // Keys and calls are kept as digests (text::DigestOf): 100,000 of each cost 1.6 MB.
    bool Taken(const std::string& key) const;
    bool Taken(std::uint64_t keyDigest) const { return taken_.Contains(keyDigest); }
    // A QSO with this call (in upper case) was taken from Fldigi by the bridge, now or in an
    // earlier run: the station was worked before, and Torvel has it (or it waits).
    bool Worked(const std::string& call) const;
    // Counts as taken, in memory only, without being queued: a record in the logbook
    // before the bridge followed it, or one that is not sent for another reason. The next
    // start knows it only as the read mark's rule finds it again.
    void CountTakenForThisRun(const std::string& key);
    void CountTakenForThisRun(std::vector<std::uint64_t> keyDigests);
    // Queues a new QSO, written to the waiting file first, and keeps its key for good.
    // False when the waiting file could not be written (error says why): the QSO waits all
    // the same, but only while the program runs.
    bool Take(companions::AdifRecord record, std::string& error);

    // Oldest first: the QSOs waiting, being saved or unsure.
    const std::deque<WaitingQso>& Waiting() const { return waiting_; }
    // The QSO to work on: the oldest waiting or being saved (an unsure one waits for the
    // operator); nothing when none.
    const WaitingQso* Next() const;
    const WaitingQso* Find(const std::string& key) const;

    // How far the last run had read the logbook, as Open found it.
    const std::optional<LogbookRead>& LastRead() const { return lastRead_; }
    // The logbook has been read this far; closed: the program closes. A mark that cannot be
    // written is tried again by RetryUnwritten.
    void NoteRead(const LogbookRead& read);
    // Writes what could not be written before: keys not yet in TakenQsos.txt (each is on
    // the disk before it counts as written), the last read mark (held back while a QSO is
    // on the disk nowhere, see WaitingQso::OnDiskSomewhere).
    void RetryUnwritten();
    // While a write of TakenQsos.txt or LogbookRead.txt is owed: which, and the system's
    // reason ("TakenQsos.txt not written: There is not enough space on the disk."); empty
    // once everything is on the disk.
    std::string UnwrittenNote() const;

    // The save of the QSO begins in that window. True when its press may go: the
    // waiting file now marks it, or holds it as saving or unsure, or never held it while
    // TakenQsos.txt holds its key, so that no later start can read it as waiting or as new
    // once Torvel has it; false (error says why) when the file still lists it as waiting
    // and could not be rewritten, or the QSO is on the disk nowhere.
    bool BeginSave(const std::string& key, const SaveMark& window, std::string& error);
    // The QSO's life becomes kWaiting (nothing reached Torvel) or kUnsure; false when the
    // waiting file could not be written.
    bool SetLife(const std::string& key, QsoLife life, std::string& error);
    // The operator's Save again: an unsure QSO waits again, as the next to be saved once a
    // save under way is settled. False when no unsure QSO has that key; error says why the
    // file could not be written.
    bool SaveAgain(const std::string& key, std::string& error);
    // Torvel has the QSO: out of the queue and the file.
    bool Remove(const std::string& key, std::string& error);
    // A write of the waiting file that failed is made again; true once the file holds what
    // the ledger holds (error says why not).
    bool KeepOnDisk(std::string& error);

  private:
    bool WriteWaiting(std::string& error);
    void AppendTaken(const std::string& key);
    WaitingQso* FindMutable(const std::string& key);

    std::string folder_;
    DigestSet taken_;
    std::deque<WaitingQso> waiting_;
    DigestSet workedCalls_;
    std::optional<LogbookRead> lastRead_;
    std::string unwrittenKeys_;                 // lines owed to TakenQsos.txt
    std::string keysError_;                     // why they are owed
    std::optional<std::string> unwrittenMark_;  // the mark owed to LogbookRead.txt
    std::string markError_;
    bool unwritten_ = false;  // the last write of the waiting file failed
};

}  // namespace app
