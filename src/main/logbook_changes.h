// What a change of Fldigi's logbook brings: the QSOs to save in Torvel, and, for the
// journal, the records that are not sent again and why. A QSO is told by its key
// (companions::QsoKeyOf), so a logbook that Fldigi writes anew on an edit or at its exit
// brings nothing twice:
// - appended records whose key was not taken are new QSOs;
// - when the file was written anew, its records are compared with those it held before:
//   a taken record whose fields changed was edited in Fldigi and is not sent again; a record
//   with an unknown key stands for one that has gone (its call, time, band or mode was
//   edited) as long as there are gone ones, and beyond that the newest unknown ones are new
//   QSOs, logged since the last look.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "companions/fldigi_logbook.h"
#include "main/qso_ledger.h"

namespace app {

struct LogbookNews {
    std::vector<companions::AdifRecord> newQsos;  // oldest first
    std::vector<std::string> notes;               // journal lines
    std::vector<companions::AdifRecord> edited;   // taken before, edited in Fldigi since
};

// "DL1ABC 2026-12-30 14:32 20m BPSK31": a record as the journal names it.
std::string DescribeQso(const companions::AdifRecord& record);

class LogbookMemory {
  public:
    // The first read of a logbook (at start, or after its path changed): its records count
    // as saved before, but those past where an earlier run that did not close had read it
    // (change.firstPast): they were logged while that run should have taken them.
    LogbookNews FirstLook(const companions::LogbookChange& change, QsoLedger& ledger);
    // The news of a later change; records it does not send on are taken in the ledger too,
    // so that no later change sends them.
    LogbookNews Sort(const companions::LogbookChange& change, QsoLedger& ledger);

  private:
    // The records the file held at the last look, by key: a digest of their fields.
    std::unordered_map<std::string, std::uint64_t> held_;
};

}  // namespace app
