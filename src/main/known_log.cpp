#include "main/known_log.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <span>
#include <utility>

#include "companions/fldigi_rpc.h"
#include "country/country_file_choice.h"
#include "logger/band_mode.h"
#include "main/logbook_wake.h"
#include "platform/job_runner.h"
#include "platform/platform.h"
#include "text/callsign_shape.h"
#include "text/regional_number.h"

namespace app {

namespace {

// A QSO as the index takes it, as the log writes it.
struct Key {
    std::string call, band, mode;
};

// The mode the index takes for a record's MODE and SUBMODE, kept for the next record: a
// log holds few modes, record after record.
class ModeNames {
  public:
    // The mode as the bridge writes it into Torvel, as the moment's mode is named
    // (log_moment.h): Fldigi's "PSK"+"PSK31" and the modem BPSK31 are one mode. A mode
    // Torvel has no name for keeps the log's.
    const std::string& Of(std::string_view mode, std::string_view submode) {
        if (known_ && mode == mode_ && submode == submode_) return name_;
        mode_ = mode;
        submode_ = submode;
        name_ = logger::RecordToLoggerMode(companions::PlainModemName(mode_),
                                           companions::PlainModemName(submode_));
        if (name_.empty()) name_ = mode_;
        known_ = true;
        return name_;
    }

  private:
    bool known_ = false;
    std::string mode_, submode_, name_;
};

// A record without a BAND has its band from its FREQ (MHz, with a "." whatever the
// regional settings).
Key KeyOf(std::span<const companions::AdifFieldView> fields, ModeNames& modes) {
    using companions::FieldOf;
    std::string band(FieldOf(fields, "BAND"));
    if (band.empty()) {
        if (const std::optional<double> mhz =
                text::ParsePlainNumber(std::string(FieldOf(fields, "FREQ"))))
            band = logger::AdifBandOfKilohertz(*mhz * 1000);
    }
    return {std::string(FieldOf(fields, "CALL")), std::move(band),
            modes.Of(FieldOf(fields, "MODE"), FieldOf(fields, "SUBMODE"))};
}

Key KeyOf(const companions::AdifRecord& record) {
    std::vector<companions::AdifFieldView> fields;
    for (const companions::AdifField& field : record.fields)
        fields.push_back({field.name, field.value});
    ModeNames modes;
    return KeyOf(fields, modes);
}

void AddKeys(worked::KnownQsos& index, const std::vector<Key>& keys) {
    std::vector<worked::Qso> qsos;
    qsos.reserve(keys.size());
    for (const Key& key : keys) qsos.push_back({key.call, key.band, key.mode});
    index.Add(qsos);
}

std::vector<Key> KeysOf(const companions::LogbookChange& change, std::size_t begin,
                        std::size_t end) {
    std::vector<Key> keys;
    keys.reserve(end - begin);
    std::vector<companions::AdifFieldView> fields;
    ModeNames modes;
    for (std::size_t i = begin; i < end; ++i) {
        change.RecordFields(i, fields);
        keys.push_back(KeyOf(fields, modes));
    }
    return keys;
}

}  // namespace

void AddRecords(worked::KnownQsos& index, const companions::LogbookChange& change) {
    // The index sorts itself anew for each run added: runs of its own chunk size.
    constexpr std::size_t kRun = 4096;
    for (std::size_t begin = 0; begin < change.Count(); begin += kRun) {
        AddKeys(index, KeysOf(change, begin, std::min(change.Count(), begin + kRun)));
    }
}

struct KnownLog::Source {
    // runner: where its file is read whole, and its index made anew.
    Source(const country::CountryTable& table, platform::JobRunner* platform::Backends::*runner)
        : index(table), runner(runner) {}

    // An index made from a file read whole, handed from the logbook's thread.
    struct Making {
        std::mutex mutex;
        std::optional<worked::KnownQsos> made;  // under mutex
    };

    worked::KnownQsos index;
    platform::JobRunner* platform::Backends::*runner;
    std::shared_ptr<Making> making;
    std::vector<Key> meanwhile;  // appended while an index is made: into it too when done
    std::vector<Key> kept;       // the QSOs the bridge saved: into every index made anew

    void Append(std::vector<Key> keys) {
        AddKeys(index, keys);
        if (making) meanwhile.insert(meanwhile.end(), keys.begin(), keys.end());
    }

    void IndexAnew(companions::LogbookChange change) {
        const auto whole = std::make_shared<const companions::LogbookChange>(std::move(change));
        making = std::make_shared<Making>();
        meanwhile.clear();
        const country::CountryTable* table = &index.Table();
        platform::JobRunner* const jobs = platform::Current().*runner;
        auto job = [making = making, whole, table, handed = jobs != nullptr] {
            worked::KnownQsos made(*table);
            AddRecords(made, *whole);
            {
                const std::lock_guard<std::mutex> lock(making->mutex);
                making->made.emplace(std::move(made));
            }
            if (handed) WakeLogbookStage();
        };
        if (jobs != nullptr) {
            jobs->Hand({std::move(job), "", false});
        } else {
            job();
        }
        TakeMade();
    }

    void TakeMade() {
        if (!making) return;
        {
            const std::lock_guard<std::mutex> lock(making->mutex);
            if (!making->made) return;
            index = std::move(*making->made);
        }
        making.reset();
        AddKeys(index, meanwhile);
        AddKeys(index, kept);
        meanwhile = {};
    }

    void Take(companions::LogbookChange change) {
        if (change.wholeFile) {
            IndexAnew(std::move(change));
        } else if (change.Count() > 0) {
            Append(KeysOf(change, 0, change.Count()));
        }
    }
};

// Fldigi's logbook and Torvel's export are read and indexed each on a thread of its own,
// side by side: at the start each is read whole.
constexpr auto kFldigiJobs = &platform::Backends::logbookJobs;
constexpr auto kExportJobs = &platform::Backends::exportJobs;

KnownLog::KnownLog(const country::CountryTable& table)
    : table_(&table),
      fldigi_(std::make_unique<Source>(table, kFldigiJobs)),
      torvel_(std::make_unique<Source>(table, kExportJobs)),
      torvelExport_(kExportJobs) {
    torvelExport_.WakeWhenReadWhole(WakeLogbookStage);
}

KnownLog::~KnownLog() = default;

void KnownLog::TakeFldigiChange(companions::LogbookChange change) {
    fldigi_->Take(std::move(change));
}

void KnownLog::TakeSaved(const companions::AdifRecord& record) {
    fldigi_->kept.push_back(KeyOf(record));
    fldigi_->Append({KeyOf(record)});
}

void KnownLog::FollowTorvelExport(const std::string& path) {
    if (path == torvelExport_.Path()) return;
    torvel_ = std::make_unique<Source>(*table_, kExportJobs);
    torvelExport_.Follow("");
    if (path.empty()) return;
    torvelExport_.Follow(path);
    Look();  // its whole read begins now, not at the next tick
}

const std::string& KnownLog::TorvelExportPath() const { return torvelExport_.Path(); }

void KnownLog::Look() {
    fldigi_->TakeMade();
    torvel_->TakeMade();
    if (torvelExport_.Path().empty()) return;
    if (std::optional<companions::LogbookChange> change = torvelExport_.Look())
        torvel_->Take(std::move(*change));
}

worked::CallStanding KnownLog::StandingOf(std::string_view call, std::string_view band,
                                          std::string_view mode) const {
    const worked::KnownQsos* const logs[] = {&fldigi_->index, &torvel_->index};
    return worked::StandingOf(logs, call, band, mode);
}

bool KnownLog::CallWorked(std::string_view call) const {
    const std::string comparable = text::ComparableCall(call);
    return fldigi_->index.CallWorked(comparable) || torvel_->index.CallWorked(comparable);
}

std::size_t KnownLog::MemoryBytes() const {
    return fldigi_->index.MemoryBytes() + torvel_->index.MemoryBytes();
}

std::size_t KnownLog::KeyCount() const {
    return fldigi_->index.KeyCount() + torvel_->index.KeyCount();
}

bool KnownLog::Indexing() const {
    return fldigi_->making || torvel_->making || torvelExport_.Reading();
}

namespace {

struct ProgramLog {
    std::optional<country::ChosenCountryTable> table;
    std::unique_ptr<KnownLog> log;
};

ProgramLog& TheProgramLog() {
    static ProgramLog program;
    return program;
}

}  // namespace

KnownLog* TheKnownLog() { return TheProgramLog().log.get(); }

std::string StartKnownLog(const std::string& programDir) {
    ProgramLog& program = TheProgramLog();
    program.log.reset();
    if (!program.table) program.table = country::LoadCountryTable(platform::Files(), programDir);
    program.log = std::make_unique<KnownLog>(program.table->table);
    return program.table->note;
}

}  // namespace app
