// Which QSOs of Fldigi's logbook the bridge has taken, and those of them still waiting for
// Torvel, kept in files beside the program so that no QSO is lost or doubled whenever the
// program ends: WaitingQsos.adi (ADIF, so an operator could import it by hand),
// TakenQsos.txt (a QSO's key per line) and LogbookRead.txt (how far the logbook was read,
// and whether the program closed since). A QSO is written to the waiting file before
// anything else is done with it, and leaves it only once Torvel has saved it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <unordered_set>

#include "companions/adif.h"
#include "companions/fldigi_logbook.h"

namespace app {

inline constexpr const char* kWaitingFileName = "WaitingQsos.adi";
inline constexpr const char* kTakenFileName = "TakenQsos.txt";
inline constexpr const char* kReadFileName = "LogbookRead.txt";
// The field of a waiting record whose save in Torvel began and was not seen to end.
inline constexpr const char* kSavingField = "APP_FLDIGITORVEL_STATE";

// How far a run of the program had read Fldigi's logbook, and whether it closed then.
struct LogbookRead {
    std::string path;
    companions::LogbookPosition position;
    bool closed = false;
};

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

    bool Taken(const std::string& key) const { return taken_.count(key) != 0; }
    // A QSO with this call (in upper case) was taken from Fldigi by the bridge, now or in an
    // earlier run: the station was worked before, and Torvel has it (or it waits).
    bool Worked(const std::string& call) const { return workedCalls_.count(call) != 0; }
    // Counts as taken without being queued (in the logbook before the bridge followed it).
    void TakeAsSaved(const std::string& key) { taken_.insert(key); }
    // Queues a new QSO, written to the waiting file first, and keeps its key for good.
    // False when the waiting file could not be written (error says why): the QSO waits all
    // the same, but only while the program runs.
    bool Take(companions::AdifRecord record, std::string& error);

    const std::deque<WaitingQso>& Waiting() const { return waiting_; }

    // How far the last run had read the logbook, as Open found it.
    const std::optional<LogbookRead>& LastRead() const { return lastRead_; }
    // The logbook has been read this far; closed: the program closes.
    void NoteRead(const LogbookRead& read);
    // The oldest waiting QSO's save begins; false when that could not be written down.
    bool MarkSaving(std::string& error);
    // Torvel saved the oldest waiting QSO.
    bool RemoveOldest(std::string& error);

  private:
    bool WriteWaiting(std::string& error);

    std::string folder_;
    std::unordered_set<std::string> taken_;
    std::deque<WaitingQso> waiting_;
    std::unordered_set<std::string> workedCalls_;
    std::optional<LogbookRead> lastRead_;
};

}  // namespace app
