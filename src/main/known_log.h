// The QSOs a call heard in the panel is judged by: every record of Fldigi's logbook, the
// QSOs the bridge saved, and, when the operator names one, an ADIF export of Torvel's log
// (Torvel's own log cannot be read otherwise), followed as Fldigi's logbook is and never
// changed. Kept as compact keys (worked::KnownQsos), one index for each file, so that a
// file written anew is read anew alone.
//
// Appended records are added at once (a few at a time). A file read whole is indexed on
// the logbook's thread (platform::Current().logbookJobs) into an index of its own, which
// takes the old one's place when it is done: the window's thread never indexes 100,000
// records, and the calls keep their standing meanwhile. Records appended while such an
// index is made go into both.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "companions/adif.h"
#include "companions/fldigi_logbook.h"
#include "country/country_table.h"
#include "worked/call_status.h"
#include "worked/known_qsos.h"

namespace app {

class KnownLog {
  public:
    // The table must outlive the log.
    explicit KnownLog(const country::CountryTable& table);
    ~KnownLog();
    KnownLog(const KnownLog&) = delete;
    KnownLog& operator=(const KnownLog&) = delete;

    // What a look at Fldigi's logbook found, handed over whole: a file read whole is not
    // copied on the window's thread.
    void TakeFldigiChange(companions::LogbookChange change);
    // A QSO the bridge saved in Torvel (also when the logbook no longer holds it).
    void TakeSaved(const companions::AdifRecord& record);
    // Follows Torvel's export at path from now on; empty: none.
    void FollowTorvelExport(const std::string& path);
    const std::string& TorvelExportPath() const;
    // Each tick: what is new in Torvel's export, and the indexes made on the logbook's
    // thread that are done.
    void Look();

    // The call's standing on that band and in that mode against all the log knows.
    worked::CallStanding StandingOf(std::string_view call, std::string_view band,
                                    std::string_view mode) const;
    // Whether the call was worked at all, on whatever band and mode.
    bool CallWorked(std::string_view call) const;
    const country::CountryTable& Table() const { return *table_; }

    // The bytes the indexes hold on the heap.
    std::size_t MemoryBytes() const;
    std::size_t KeyCount() const;
    // Whether Torvel's export is still being read whole, or an index made from a file read
    // whole.
    bool Indexing() const;

    struct Source;  // one file's index, and the one being made from its whole read

  private:
    const country::CountryTable* table_;
    std::unique_ptr<Source> fldigi_;  // with the QSOs the bridge saved
    std::unique_ptr<Source> torvel_;
    companions::FldigiLogbook torvelExport_;
};

// The program's, once StartKnownLog made it; null before.
KnownLog* TheKnownLog();
// At start (again: anew): the country table from the program's folder (ending in its
// separator; a cty.dat there wins over the one built in), read once, and an empty log.
// What the operator should read of the table (a cty.dat not used, and why), or empty.
std::string StartKnownLog(const std::string& programDir);

// The (call, band, mode) of each record, as the log writes them; records without a call
// are left out.
void AddRecords(worked::KnownQsos& index, const companions::LogbookChange& change);

}  // namespace app
