// Fldigi's logbook file (ADIF) as the bridge follows it. Fldigi appends one record per
// QSO it logs, and writes the whole file anew when a QSO is edited or deleted and when it
// exits; while it writes, the file may end inside a record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "companions/adif.h"
#include "platform/file_system.h"

namespace companions {

// What tells one QSO of the logbook from another: its call (in upper case), the date and
// time it began, its band (or, without one, its frequency in whole kHz) and its mode.
std::string QsoKeyOf(const AdifRecord& record);

// A record's TIME_ON as "14:32"; empty when it has none that reads as a time.
std::string TimeOnOf(const AdifRecord& record);

// When Fldigi logged the QSO, as "YYYYMMDDHHMMSS" (UTC): the QSO's end, which Fldigi writes
// when the QSO is saved (QSO_DATE_OFF, TIME_OFF), or without one its start (TIME_ON, the
// minute the call was entered).
std::string LoggedAtOf(const AdifRecord& record);

// How far the bridge had read a logbook: the bytes up to `offset`, the last of them `tail`.
struct LogbookPosition {
    std::uint64_t offset = 0;
    std::string tail;
};

// What a look at the logbook found.
struct LogbookChange {
    // The file was read from its start: records holds every record it has. Otherwise
    // records holds those appended since the last look.
    bool wholeFile = false;
    std::vector<AdifRecord> records;
    // With wholeFile after Follow was given a position that the file still holds: the
    // first of the records that lie past it. records.size() otherwise.
    std::size_t firstPast = 0;
};

class FldigiLogbook {
  public:
    // Follows the file at path from now on; the next look reads it whole, and tells which
    // of its records lie past `readBefore` (where an earlier run had read it up to) when
    // the file still holds what was read then.
    void Follow(const std::string& path, std::optional<LogbookPosition> readBefore = {});
    const std::string& Path() const { return path_; }
    // How far the file has been read.
    LogbookPosition Position() const { return {readUpTo_, tail_}; }
    // Whether a look has read the file since it was last missing.
    bool Found() const { return stamp_.has_value(); }

    // Nothing when the file is missing, cannot be read, or is as it was at the last look
    // (its size and time of writing): a look then costs one query of the file system. A
    // file that grew and still holds what was read before (its last bytes) is read from
    // there on; any other change is read whole.
    std::optional<LogbookChange> Look();

  private:
    // The bytes just before where reading stopped, to tell an append from a rewrite.
    static constexpr std::size_t kTailBytes = 64;

    std::string path_;
    std::optional<platform::FileStamp> stamp_;
    std::uint64_t readUpTo_ = 0;
    std::string tail_;
    std::optional<LogbookPosition> readBefore_;
};

}  // namespace companions
