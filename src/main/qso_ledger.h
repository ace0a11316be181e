// Which QSOs of Fldigi's logbook the bridge has taken, and those of them still waiting for
// Torvel, kept in files beside the program so that no QSO is lost or doubled whenever the
// program ends: WaitingQsos.adi (ADIF, so an operator could import it by hand),
// TakenQsos.txt (a QSO's key per line) and LogbookRead.txt (how far the logbook was read,
// and whether the program closed since). A QSO is written to the waiting file before
// anything else is done with it, and leaves it only once Torvel has saved it.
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

namespace app {

inline constexpr const char* kWaitingFileName = "WaitingQsos.adi";
inline constexpr const char* kTakenFileName = "TakenQsos.txt";
inline constexpr const char* kReadFileName = "LogbookRead.txt";
// The field of a waiting record whose save in Torvel began and was not seen to end.
inline constexpr const char* kSavingField = "APP_FLDIGITORVEL_STATE";

struct WaitingQso {
    companions::AdifRecord record;
    std::string key;  // companions::QsoKeyOf
    // Its save began and was not seen to end: Torvel may have saved it.
    bool saving = false;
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

    const std::deque<WaitingQso>& Waiting() const { return waiting_; }

    // How far the last run had read the logbook, as Open found it.
    const std::optional<LogbookRead>& LastRead() const { return lastRead_; }
    // The logbook has been read this far; closed: the program closes. A mark that cannot be
    // written is tried again by RetryUnwritten.
    void NoteRead(const LogbookRead& read);
    // Writes what could not be written before: keys not yet in TakenQsos.txt (each is on
    // the disk before it counts as written), the last read mark.
    void RetryUnwritten();
    // While a write of TakenQsos.txt or LogbookRead.txt is owed: which, and the system's
    // reason ("TakenQsos.txt not written: There is not enough space on the disk."); empty
    // once everything is on the disk.
    std::string UnwrittenNote() const;
    // The oldest waiting QSO's save begins; false when that could not be written down.
    bool MarkSaving(std::string& error);
    // Torvel saved the oldest waiting QSO.
    bool RemoveOldest(std::string& error);

  private:
    bool WriteWaiting(std::string& error);
    void AppendTaken(const std::string& key);

    std::string folder_;
    DigestSet taken_;
    std::deque<WaitingQso> waiting_;
    DigestSet workedCalls_;
    std::optional<LogbookRead> lastRead_;
    std::string unwrittenKeys_;                 // lines owed to TakenQsos.txt
    std::string keysError_;                     // why they are owed
    std::optional<std::string> unwrittenMark_;  // the mark owed to LogbookRead.txt
    std::string markError_;
};

}  // namespace app
