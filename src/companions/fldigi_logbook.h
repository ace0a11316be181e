// Fldigi's logbook file (ADIF) as the bridge follows it. Fldigi appends one record per
// QSO it logs, and writes the whole file anew when a QSO is edited or deleted and when it
// exits; while it writes, the file may end inside a record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "companions/adif.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "text/byte_digest.h"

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

// What the bridge keeps of a record to know it again: digests (text::DigestOf) of its key
// and of all its fields, and when it was logged (LoggedAtOf).
struct RecordSummary {
    std::uint64_t key = 0;
    std::uint64_t fields = 0;
    std::string loggedAt;
};
RecordSummary SummaryOf(const AdifRecord& record);

// How far the bridge had read a logbook: the bytes up to `offset`, the last of them `tail`,
// and a digest of them all (text::DigestOf), which tells an append from a file written
// anew in another order that happens to end as it did.
struct LogbookPosition {
    std::uint64_t offset = 0;
    std::string tail;
    std::optional<std::uint64_t> digest;  // none in a position an older bridge kept
};

// What a look at the logbook found. Of each record only its place in the bytes read and
// its summary are kept: a logbook of 100,000 QSOs is not held as 100,000 records of fields.
struct LogbookChange {
    // The file was read from its start: the records are every record it has. Otherwise
    // they are those appended since the last look.
    bool wholeFile = false;
    // With wholeFile after Follow was given a position that the file still holds: the
    // first of the records that lie past it. Count() otherwise.
    std::size_t firstPast = 0;
    // Records passed over as damaged; their offsets are the file's.
    std::vector<AdifDamage> damaged;
    // A file read whole that holds bytes but no header, record or damaged record: not ADIF.
    bool notAdif = false;

    std::size_t Count() const { return spans.size(); }
    AdifRecord Record(std::size_t i) const;
    // Record i's fields as views of bytes, for reading many records without a copy of each.
    void RecordFields(std::size_t i, std::vector<AdifFieldView>& fields) const;

    std::string bytes;  // what was read
    struct Span {
        std::size_t begin, end;
    };
    std::vector<Span> spans;  // each record's place in bytes
    std::vector<RecordSummary> summaries;
    // With wholeFile: the summaries' key and field digests, sorted, to be compared with what
    // the file held before by walking both, never a record against a set of them all.
    std::vector<std::uint64_t> sortedKeys, sortedFields;
};

class FldigiLogbook {
  public:
    FldigiLogbook() = default;  // read whole on the logbook's runner
    // runner: which of the program's job runners reads the file whole.
    explicit FldigiLogbook(platform::JobRunner* platform::Backends::*runner) : runner_(runner) {}
    // Run on the reading thread when a whole read is done, so that its owner can take it
    // at once rather than at its next look; none: the next look finds it all the same.
    void WakeWhenReadWhole(std::function<void()> wake) { wake_ = std::move(wake); }

    // Follows the file at path from now on; the next look reads it whole, and tells which
    // of its records lie past `readBefore` (where an earlier run had read it up to) when
    // the file still begins with what was read then.
    void Follow(const std::string& path, std::optional<LogbookPosition> readBefore = {});
    const std::string& Path() const { return path_; }
    // How far the file has been read.
    LogbookPosition Position() const { return {readUpTo_, tail_, readDigest_}; }
    // Whether a look has read the file since it was last missing.
    bool Found() const { return stamp_.has_value(); }

    // Nothing when the file is missing, cannot be read, or is as it was at the last look
    // (its size and time of writing): a look then costs one query of the file system. A
    // file that grew and still holds what was read before (its last bytes) is read from
    // there on. Any other change is read whole on the runner given (a logbook of 100,000
    // QSOs takes a few hundred milliseconds), and a later look hands over what that
    // found; without a runner at once.
    std::optional<LogbookChange> Look();
    // A whole read is under way: a later look hands over what it found.
    bool Reading() const { return reading_ != nullptr; }
    // Whether the file, as it stands, grew by at most atMost bytes since the last look, with
    // no whole read under way: what an appended QSO looks like, and a look costs little.
    // A file written anew passes through sizes smaller and larger than that: not this.
    bool GrewBy(std::uint64_t atMost) const;

    // What a whole read found, handed from the reading thread to the window's.
    struct WholeRead;

  private:
    // The bytes just before where reading stopped, to tell an append from a rewrite.
    static constexpr std::size_t kTailBytes = 64;

    std::optional<LogbookChange> TakeWholeRead();

    platform::JobRunner* platform::Backends::*runner_ = &platform::Backends::logbookJobs;
    std::function<void()> wake_;
    std::string path_;
    std::optional<platform::FileStamp> stamp_;
    std::uint64_t readUpTo_ = 0;
    std::string tail_;
    std::uint64_t readDigest_ = text::ByteDigest().Value();  // of the bytes up to readUpTo_
    std::optional<LogbookPosition> readBefore_;
    std::shared_ptr<WholeRead> reading_;  // a whole read under way
};

}  // namespace companions
