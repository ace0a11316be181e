// What a change of Fldigi's logbook brings: the QSOs to save in Torvel, and, for the
// journal, the records that are not sent again and why. A QSO is told by its key
// (companions::QsoKeyOf), so a logbook that Fldigi writes anew on an edit or at its exit
// brings nothing twice:
// - appended records whose key was not taken are new QSOs;
// - when the file was written anew, its records are compared with those it held before:
//   a taken record whose fields changed was edited in Fldigi and is not sent again; a record
//   with an unknown key stands for one that has gone (its call, time, band or mode was
//   edited) as long as there are gone ones, and beyond that the newest unknown ones are new
//   QSOs, logged since the last look;
// - a file written anew that holds none of the records it held is another logbook (the old
//   one archived, Fldigi begun anew): its records not taken that Fldigi logged during this
//   run are new, none stands for an edited one.
// Of each record only digests are kept (of its key and of its fields), not the record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "companions/fldigi_logbook.h"
#include "main/digest_set.h"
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
    // The first read of a logbook (at start, or after its path changed; a change read
    // whole, with its sorted digests): its records count
    // as saved before, but those not taken that lie past where an earlier run that did not
    // close had read it (change.firstPast), or that Fldigi logged from newFrom on
    // ("YYYYMMDDHHMMSS" UTC, companions::LoggedAtOf): they are new, for the reason `why`
    // the journal gives.
    LogbookNews FirstLook(const companions::LogbookChange& change, QsoLedger& ledger,
                          const std::optional<std::string>& newFrom, const std::string& why);
    // The news of a later change; records it does not send on are counted as taken for
    // this run, so that no later change sends them. runFrom: when this run began, for a
    // logbook begun anew.
    LogbookNews Classify(const companions::LogbookChange& change, QsoLedger& ledger,
                         const std::string& runFrom);

  private:
    // The records the file held at the last look: digests of their keys and of their fields.
    DigestSet keys_;
    DigestSet records_;
};

}  // namespace app
