#include "companions/fldigi_logbook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

#include "platform/job_runner.h"
#include "platform/platform.h"
#include "text/ascii_case.h"
#include "text/regional_number.h"

namespace companions {

namespace {

bool Blank(unsigned char c) { return std::isspace(c) != 0; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Blank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && Blank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

void AppendUpper(std::string& to, std::string_view text) {
    for (const char c : text) to += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void AppendLower(std::string& to, std::string_view text) {
    for (const char c : text) to += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A record's field by its name in upper case, as a view of the record's own text. A
// record read whole has its names in upper case; a record's views, in any.
struct RecordFields {
    const AdifRecord& record;
    std::string_view operator()(std::string_view name) const {
        for (const AdifField& field : record.fields) {
            if (field.name == name) return field.value;
        }
        return {};
    }
};

struct ViewFields {
    std::span<const AdifFieldView> fields;
    std::string_view operator()(std::string_view name) const { return FieldOf(fields, name); }
};

// The band, or without one the frequency (ADIF gives it in MHz) in whole kHz.
template <typename Fields>
void AppendBand(std::string& to, const Fields& field) {
    const std::string_view band = Trimmed(field("BAND"));
    if (!band.empty()) {
        AppendLower(to, band);
        return;
    }
    const std::optional<double> mhz = text::ParsePlainNumber(std::string(field("FREQ")));
    if (!mhz) return;
    to += std::to_string(static_cast<long long>(std::floor(*mhz * 1000 + 1e-6)));
    to += "khz";
}

// The key (QsoKeyOf) into `key`, in place of what it held.
template <typename Fields>
void KeyOf(const Fields& field, std::string& key) {
    key.clear();
    AppendUpper(key, Trimmed(field("CALL")));
    key.append(" ").append(Trimmed(field("QSO_DATE")));
    key.append(" ").append(Trimmed(field("TIME_ON")));
    key += ' ';
    AppendBand(key, field);
    key += ' ';
    AppendUpper(key, Trimmed(field("MODE")));
    const std::string_view submode = Trimmed(field("SUBMODE"));
    if (!submode.empty()) {
        key += '/';
        AppendUpper(key, submode);
    }
}

template <typename Fields>
std::string LoggedAt(const Fields& field) {
    const bool ended = !field("QSO_DATE_OFF").empty() && !field("TIME_OFF").empty();
    std::string at(Trimmed(field(ended ? "QSO_DATE_OFF" : "QSO_DATE")));
    std::string time(Trimmed(field(ended ? "TIME_OFF" : "TIME_ON")));
    time.resize(6, '0');
    return at + time;
}

// The summary of a record's views; key and name: room for the key and a field's name,
// kept from record to record.
RecordSummary SummaryOfViews(std::span<const AdifFieldView> fields, std::string& key,
                             std::string& name) {
    text::ByteDigest digest;
    for (const AdifFieldView& field : fields) {
        name.clear();
        AppendUpper(name, field.name);
        digest.AddPiece(name);
        digest.AddPiece(field.value);
    }
    const ViewFields view{fields};
    KeyOf(view, key);
    return {text::DigestOf(key), digest.Value(), LoggedAt(view)};
}

// The last bytes up to end, at most tailBytes of them.
std::string TailBefore(const std::string& bytes, std::size_t end, std::size_t tailBytes) {
    const std::size_t length = std::min(tailBytes, end);
    return bytes.substr(end - length, length);
}

}  // namespace

std::string QsoKeyOf(const AdifRecord& record) {
    std::string key;
    KeyOf(RecordFields{record}, key);
    return key;
}

std::string TimeOnOf(const AdifRecord& record) {
    const std::string_view time = Trimmed(RecordFields{record}("TIME_ON"));
    if (time.size() < 4 || !IsDigits(time.substr(0, 4))) return {};
    return std::string(time.substr(0, 2)) + ":" + std::string(time.substr(2, 2));
}

std::string LoggedAtOf(const AdifRecord& record) { return LoggedAt(RecordFields{record}); }

RecordSummary SummaryOf(const AdifRecord& record) {
    std::vector<AdifFieldView> fields;
    fields.reserve(record.fields.size());
    for (const AdifField& field : record.fields) fields.push_back({field.name, field.value});
    std::string key, name;
    return SummaryOfViews(fields, key, name);
}

void LogbookChange::RecordFields(std::size_t i, std::vector<AdifFieldView>& fields) const {
    const Span span = spans.at(i);
    ReadAdifFields(std::string_view(bytes).substr(span.begin, span.end - span.begin),
                   wholeFile && span.begin == 0, fields);
}

AdifRecord LogbookChange::Record(std::size_t i) const {
    const Span span = spans.at(i);
    AdifRead read = ReadAdif(std::string_view(bytes).substr(span.begin, span.end - span.begin),
                             wholeFile && span.begin == 0);
    return read.records.empty() ? AdifRecord{} : std::move(read.records.front());
}

struct FldigiLogbook::WholeRead {
    std::mutex mutex;
    bool done = false;                    // under mutex, as the fields below until it is set
    std::optional<LogbookChange> change;  // none: the file could not be read
    platform::FileStamp stamp;
    std::uint64_t readUpTo = 0;
    std::string tail;
    std::uint64_t readDigest = 0;
};

void FldigiLogbook::Follow(const std::string& path, std::optional<LogbookPosition> readBefore) {
    path_ = path;
    stamp_.reset();
    readUpTo_ = 0;
    tail_.clear();
    readDigest_ = text::ByteDigest().Value();
    readBefore_ = std::move(readBefore);
    reading_.reset();  // a read of the path followed before is of no use
}

namespace {

// The change a read of bytes found, its places shifted by `skip` (bytes read again).
LogbookChange ChangeOf(bool wholeFile, std::string bytes, std::size_t skip, std::uint64_t from,
                       const AdifRead& read) {
    LogbookChange change;
    change.wholeFile = wholeFile;
    change.bytes = std::move(bytes);
    change.spans.reserve(read.ends.size());
    change.summaries.reserve(read.ends.size());
    std::vector<AdifFieldView> fields;
    std::string key, name;
    for (std::size_t i = 0; i < read.ends.size(); ++i) {
        change.spans.push_back({skip + read.begins[i], skip + read.ends[i]});
        change.RecordFields(i, fields);
        change.summaries.push_back(SummaryOfViews(fields, key, name));
    }
    change.firstPast = change.spans.size();
    if (wholeFile) {
        for (const RecordSummary& summary : change.summaries) {
            change.sortedKeys.push_back(summary.key);
            change.sortedFields.push_back(summary.fields);
        }
        std::sort(change.sortedKeys.begin(), change.sortedKeys.end());
        std::sort(change.sortedFields.begin(), change.sortedFields.end());
    }
    for (AdifDamage damage : read.damaged) {
        damage.offset += static_cast<std::size_t>(from) + skip;
        change.damaged.push_back(std::move(damage));
    }
    return change;
}

// Whether the file's bytes begin with what an earlier run had read.
bool StillHolds(const std::string& bytes, const LogbookPosition& before) {
    if (before.offset > bytes.size()) return false;
    const auto offset = static_cast<std::size_t>(before.offset);
    if (before.digest) {
        return text::DigestOf(std::string_view(bytes).substr(0, offset)) == *before.digest;
    }
    return offset >= before.tail.size() &&
           bytes.compare(offset - before.tail.size(), before.tail.size(), before.tail) == 0;
}

}  // namespace

std::optional<LogbookChange> FldigiLogbook::Look() {
    if (reading_) return TakeWholeRead();
    auto& files = platform::Files();
    const std::optional<platform::FileStamp> stamp = files.StampOf(path_);
    if (!stamp) {
        Follow(path_);  // gone: once it is back, it is read whole
        return std::nullopt;
    }
    if (stamp == stamp_) return std::nullopt;
    std::string error;
    // Only a file that grew can be an append; one of the same size was written anew.
    if (readUpTo_ > 0 && stamp_ && stamp->size > stamp_->size) {
        const std::uint64_t from = readUpTo_ - tail_.size();
        std::optional<std::string> bytes = files.ReadFileFrom(path_, from, error);
        if (!bytes) return std::nullopt;  // tried again at the next look
        if (bytes->compare(0, tail_.size(), tail_) == 0) {
            const std::size_t skip = tail_.size();
            const AdifRead read = ReadAdif(std::string_view(*bytes).substr(skip), false, false);
            const std::size_t end = skip + read.end;
            readUpTo_ = from + end;
            text::ByteDigest digest(readDigest_);
            digest.Add(std::string_view(*bytes).substr(skip, read.end));
            readDigest_ = digest.Value();
            tail_ = TailBefore(*bytes, end, kTailBytes);
            stamp_ = stamp;
            return ChangeOf(false, std::move(*bytes), skip, from, read);
        }
    }
    // The read runs on its own; it keeps to what it was handed and to what it shares. Read
    // at once, it is taken at once: nothing to wake.
    reading_ = std::make_shared<WholeRead>();
    platform::JobRunner* const runner = platform::Current().*runner_;
    const auto job = [reading = reading_, path = path_, stamp = *stamp, before = readBefore_,
                      wake = runner != nullptr ? wake_ : nullptr] {
        std::string error;
        std::optional<std::string> bytes = platform::Files().ReadFile(path, error);
        std::optional<LogbookChange> change;
        std::uint64_t readUpTo = 0, readDigest = 0;
        std::string tail;
        if (bytes) {
            const AdifRead read = ReadAdif(*bytes, true, false);
            readUpTo = read.end;
            readDigest = text::DigestOf(std::string_view(*bytes).substr(0, read.end));
            tail = TailBefore(*bytes, read.end, kTailBytes);
            std::size_t firstPast = read.ends.size();
            if (before && StillHolds(*bytes, *before)) {
                firstPast = static_cast<std::size_t>(
                    std::upper_bound(read.ends.begin(), read.ends.end(), before->offset) -
                    read.ends.begin());
            }
            const bool notAdif =
                !bytes->empty() && !read.header && read.ends.empty() && read.damaged.empty();
            change = ChangeOf(true, std::move(*bytes), 0, 0, read);
            change->firstPast = firstPast;
            change->notAdif = notAdif;
        }
        {
            const std::lock_guard<std::mutex> lock(reading->mutex);
            reading->change = std::move(change);
            reading->stamp = stamp;
            reading->readUpTo = readUpTo;
            reading->tail = std::move(tail);
            reading->readDigest = readDigest;
            reading->done = true;
        }
        if (wake) wake();
    };
    if (runner != nullptr) {
        runner->Hand({job, {}, false});
    } else {
        job();
    }
    return TakeWholeRead();
}

bool FldigiLogbook::GrewBy(std::uint64_t atMost) const {
    if (reading_ || !stamp_) return false;
    const std::optional<platform::FileStamp> stamp = platform::Files().StampOf(path_);
    return stamp && stamp->size > stamp_->size && stamp->size - stamp_->size <= atMost;
}

std::optional<LogbookChange> FldigiLogbook::TakeWholeRead() {
    const std::shared_ptr<WholeRead> reading = reading_;
    const std::lock_guard<std::mutex> lock(reading->mutex);
    if (!reading->done) return std::nullopt;
    reading_.reset();
    if (!reading->change) return std::nullopt;  // tried again at the next look
    readUpTo_ = reading->readUpTo;
    tail_ = std::move(reading->tail);
    readDigest_ = reading->readDigest;
    stamp_ = reading->stamp;
    readBefore_.reset();
    return std::move(reading->change);
}

}  // namespace companions
