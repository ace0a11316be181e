#include "main/qso_delivery.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "companions/fldigi_exchange.h"
#include "companions/fldigi_logbook.h"
#include "companions/fldigi_rpc.h"
#include "logger/band_mode.h"
#include "logger/logger_commands.h"
#include "logger/logger_contest.h"
#include "logger/logger_fields.h"
#include "logger/logger_walk.h"
#include "main/app_state.h"
#include "main/frequency_field.h"
#include "main/known_log.h"
#include "main/logbook_changes.h"
#include "main/logbook_wake.h"
#include "main/main_window.h"
#include "main/qso_fates.h"
#include "main/qso_journal.h"
#include "main/qso_ledger.h"
#include "platform/platform.h"
#include "text/ascii_case.h"
#include "text/callsign_shape.h"
#include "text/regional_number.h"

namespace app {

namespace {

using logger::LoggerField;

// Fldigi's log fields emptied while they still hold what was saved, after what was
// handed to Fldigi before.
void ClearFldigiLogHolding(const companions::FldigiLogValues& saved) {
    if (!companions::FldigiRunning()) return;
    companions::HandFldigiCommand(
        "the clearing of Fldigi's log fields after the save of " +
            (saved[0].empty() ? std::string("a QSO without a call") : saved[0]),
        [saved] { companions::FldigiClearLogHolding(saved); }, companions::AtEnd::kTriedOnce);
}

// What a QSO's record holds for each of Fldigi's log fields.
companions::FldigiLogValues FldigiFieldsOf(const companions::AdifRecord& record) {
    return {record.Field("CALL"),       record.Field("NAME"),     record.Field("QTH"),
            record.Field("GRIDSQUARE"), record.Field("RST_RCVD"), record.Field("RST_SENT")};
}

// What Torvel's new-QSO window shows (in UTF-8) in the fields Fldigi has too.
companions::FldigiLogValues TorvelFormForFldigi() {
    constexpr LoggerField kFields[companions::kFldigiLogFieldCount] = {
        LoggerField::kCall, LoggerField::kName,    LoggerField::kQth,
        LoggerField::kGrid, LoggerField::kRstRcvd, LoggerField::kRstSent};
    companions::FldigiLogValues values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = platform::Text().AnsiToUtf8(logger::GetLoggerField(kFields[i]).value_or(""));
    }
    return values;
}

enum class Waiting { kNo, kForWindow, kForAnswer, kForDisk };

struct Delivery {
    companions::FldigiLogbook logbook;
    LogbookMemory memory;
    QsoLedger ledger;
    // The logbook was not there when the bridge began to follow it: once it is, the QSOs
    // logged from the minute the bridge began on (by Fldigi's time of the save, UTC) are
    // new; a file that comes back with older ones brings QSOs saved before.
    std::optional<std::string> appearedSince;
    // When this run began to follow a logbook ("YYYYMMDDHHMM00" UTC): a logbook switched to,
    // or one begun anew, brings as new the QSOs Fldigi logged into it from then on.
    std::string runSince;
    std::string followedAt;  // when the logbook followed was first read, "YYYYMMDDHHMMSS" UTC
    // The first look at a followed logbook, while its whole read is under way: from when on
    // its records are new, and why.
    struct FirstLookDue {
        std::optional<std::string> newFrom;
        std::string why;
    };
    std::optional<FirstLookDue> firstLookDue;
    bool following = false;
    std::string logbookNote;  // a damaged record or a file that is no logbook, for the bar
    std::string unwritten;    // the ledger's UnwrittenNote, as the journal last said it
    Waiting waiting = Waiting::kNo;
    // Why each QSO waits, as the journal last said it: each is named once per reason.
    std::unordered_map<std::string, Waiting> toldWaiting;
    std::string saved;     // "Saved DL1ABC 14:32"
    std::string handNote;  // what Save QSO said, until the next save
    std::string unkept;    // why the waiting QSOs could not be written down
    QsoFates fates;
};

Delivery& TheDelivery() {
    static Delivery delivery;
    return delivery;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string Ansi(const std::string& utf8) { return platform::Text().Utf8ToAnsi(utf8); }

// A failed write of the waiting file is made again each tick (QsoLedger::KeepOnDisk); the
// journal says when it fails and when it is written again.
void NoteUnkept(const std::string& error) {
    Delivery& d = TheDelivery();
    if (error.empty()) {
        if (!d.unkept.empty()) {
            JournalQso(std::string(kWaitingFileName) + " is written again");
        }
        d.unkept.clear();
        return;
    }
    if (d.unkept != error) {
        JournalQso(std::string(kWaitingFileName) + " could not be written: " + error +
                   "; the bridge tries again every half second, and saves no QSO in Torvel"
                   " that the file still lists as waiting");
    }
    d.unkept = error;
}

// A new QSO into the queue; a record without a call is no QSO to save.
void Take(const companions::AdifRecord& record) {
    Delivery& d = TheDelivery();
    if (record.Field("CALL").empty()) {
        d.ledger.CountTakenForThisRun(companions::QsoKeyOf(record));
        JournalQso("not sent: a record without a call in Fldigi's logbook: " + DescribeQso(record));
        d.fates.NoteNotSent(record, "no call in Fldigi's record");
        return;
    }
    std::string error;
    d.ledger.Take(record, error);
    JournalQso("taken from Fldigi: " + DescribeQso(record));
    NoteUnkept(error);
}

std::string NowMinute() { return platform::Ticks().UtcDateTime().substr(0, 12) + "00"; }

// A write of TakenQsos.txt or LogbookRead.txt that failed is tried again at every tick; the
// journal says when one is owed and when it is made.
void RetryUnwritten() {
    Delivery& d = TheDelivery();
    d.ledger.RetryUnwritten();
    const std::string note = d.ledger.UnwrittenNote();
    if (note == d.unwritten) return;
    JournalQso(note.empty() ? "the bridge's files are written again: " + d.unwritten
                            : note + "; tried again at every tick");
    d.unwritten = note;
}

// How far the logbook has been read, kept beside the program after every change of it.
void NoteRead(bool closed) {
    Delivery& d = TheDelivery();
    d.ledger.NoteRead({d.logbook.Path(), d.logbook.Position(), closed,
                       platform::Ticks().UtcDateTime(), d.followedAt});
    RetryUnwritten();
}

// What the status bar and the journal say of records passed over and of a file that is no
// logbook; the bar's note stays until a change of the file brings records and no damage.
void NoteDamage(const companions::LogbookChange& change) {
    Delivery& d = TheDelivery();
    if (change.notAdif) {
        d.logbookNote = "no ADIF header or record in " + d.logbook.Path() +
                        ": check \"Fldigi logbook\" on the Setting page";
        JournalQso(d.logbookNote);
        return;
    }
    if (change.damaged.empty()) {
        if (change.Count() > 0 || change.wholeFile) d.logbookNote.clear();
        return;
    }
    for (const companions::AdifDamage& damage : change.damaged) {
        d.logbookNote =
            "a damaged record in Fldigi's logbook at byte " + std::to_string(damage.offset) +
            (damage.call.empty() ? std::string() : " (" + damage.call + ")") + " was passed over";
        JournalQso(d.logbookNote +
                   ": a field's length runs past its end; the records after "
                   "it are read");
    }
}

// The logbook's records, once the delivery is done with them, for the panel's standing of
// calls.
void KnowOf(companions::LogbookChange change) {
    if (KnownLog* known = TheKnownLog()) known->TakeFldigiChange(std::move(change));
}

// The first look at a logbook that was there when the bridge began to follow it: its QSOs
// from newFrom on that were not taken are new, for the reason why.
void FirstLook(const companions::LogbookChange& change, const std::optional<std::string>& newFrom,
               const std::string& why) {
    Delivery& d = TheDelivery();
    NoteDamage(change);
    const LogbookNews news = d.memory.FirstLook(change, d.ledger, newFrom, why);
    for (const std::string& note : news.notes) {
        JournalQso("following Fldigi's logbook " + d.logbook.Path() + ": " + note);
    }
    for (const companions::AdifRecord& record : news.newQsos) Take(record);
    NoteRead(false);
}

void Follow(const std::string& path, std::optional<companions::LogbookPosition> readBefore,
            const std::optional<std::string>& newFrom, const std::string& why) {
    Delivery& d = TheDelivery();
    d.following = true;
    d.logbookNote.clear();
    d.logbook.WakeWhenReadWhole(WakeLogbookStage);
    d.logbook.Follow(path, std::move(readBefore));
    d.followedAt = platform::Ticks().UtcDateTime();
    d.appearedSince.reset();
    d.firstLookDue.reset();
    if (std::optional<companions::LogbookChange> change = d.logbook.Look()) {
        FirstLook(*change, newFrom, why);
        KnowOf(std::move(*change));
        return;
    }
    if (d.logbook.Reading()) {
        d.firstLookDue = Delivery::FirstLookDue{newFrom, why};
        return;
    }
    d.appearedSince = newFrom.value_or(NowMinute());
    JournalQso("following Fldigi's logbook " + path + ", which is not there yet");
}

// One field of Torvel's and what the QSO has for it, from which of the record's fields.
struct Fill {
    LoggerField field;
    std::string value;
    const char* adif;
};

// The first of the record's fields that holds something, and its name; the first named
// when none does.
Fill FirstOf(const companions::AdifRecord& record, LoggerField field,
             std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::string value = record.Field(name);
        if (!value.empty()) return {field, std::move(value), name};
    }
    return {field, "", *names.begin()};
}

// What the QSO's own record gives each field, and as the settings ask the frequency (kHz,
// two decimals) or the band, and the mode; those two are left out when the record has none.
// Fldigi writes its own Notes box as NOTES, so that wins over a COMMENT another program put
// into the logbook. The exchange fields belong to the contest window: without it they are
// not touched (a QSO outside a contest has nothing for them).
std::vector<Fill> FillsOf(const companions::AdifRecord& record) {
    const auto one = [&record](LoggerField field, const char* name) {
        return Fill{field, record.Field(name), name};
    };
    std::vector<Fill> fills = {
        one(LoggerField::kCall, "CALL"),
        one(LoggerField::kName, "NAME"),
        one(LoggerField::kQth, "QTH"),
        one(LoggerField::kGrid, "GRIDSQUARE"),
        one(LoggerField::kRstRcvd, "RST_RCVD"),
        one(LoggerField::kRstSent, "RST_SENT"),
        FirstOf(record, LoggerField::kState, {"STATE", "VE_PROV"}),
        one(LoggerField::kIota, "IOTA"),
        FirstOf(record, LoggerField::kComment, {"NOTES", "COMMENT"}),
    };
    if (logger::ContestWindowOpen()) {
        fills.push_back(FirstOf(record, LoggerField::kContestHeard, {"SRX_STRING", "SRX"}));
        fills.push_back(FirstOf(record, LoggerField::kContestWorked, {"STX_STRING", "STX"}));
    }
    // ADIF gives the frequency in MHz with a "." whatever the regional settings.
    const std::optional<double> mhz = text::ParsePlainNumber(record.Field("FREQ"));
    if (mhz && FrequencyFieldWanted()) {
        fills.push_back({LoggerField::kFrequency, FrequencyFieldText(*mhz * 1000), "FREQ"});
    }
    if (MainWindow().cbMode->Checked() && !record.Field("MODE").empty()) {
        fills.push_back(
            {LoggerField::kMode,
             logger::RecordToLoggerMode(companions::PlainModemName(record.Field("MODE")),
                                        companions::PlainModemName(record.Field("SUBMODE"))),
             "MODE"});
    }
    return fills;
}

// What a field of Torvel's form did not keep of the QSO as Fldigi had it.
struct Loss {
    LoggerField field;
    const char* adif;    // the record's field it came from
    std::string fldigi;  // UTF-8
    std::string kept;    // ANSI, as Torvel holds it
    bool cut = false;    // Torvel kept it shorter; else its code page has no such character
};

// A field as the operator names it, in LoggerField's order.
constexpr const char* kFieldWords[logger::kLoggerFieldCount] = {
    "call", "name",  "QTH",  "locator", "RST received",   "RST sent",       "frequency",
    "mode", "state", "IOTA", "comment", "exchange heard", "exchange worked"};

const char* WordFor(LoggerField field) { return kFieldWords[static_cast<std::size_t>(field)]; }

// Fills the QSO into Torvel's new-QSO window. A field that shows something else than what
// the bridge last wrote there was changed by the operator and stays as it is; so does a
// field the bridge knows nothing of (since Torvel's last save, or since a write it did not
// take) where the QSO has nothing for it. Where it does, its value goes in: after a save
// Torvel keeps the last QSO's frequency and mode. A field written is read back: what
// Torvel's code page or its field's length did not keep goes into losses. False when
// Torvel did not take every message in time.
bool FillTorvel(const companions::AdifRecord& record, LoggerWrites& written,
                std::vector<Loss>& losses) {
    for (const Fill& fill : FillsOf(record)) {
        const std::optional<std::string> shown = logger::GetLoggerField(fill.field);
        if (!shown) return false;
        const std::string wanted = Ansi(fill.value);
        const bool inCodePage = platform::Text().AnsiToUtf8(wanted) == fill.value;
        if (*shown == wanted) {
            if (!inCodePage) losses.push_back({fill.field, fill.adif, fill.value, wanted, false});
            continue;
        }
        const std::optional<std::string>& last = written.Written(fill.field);
        const std::string lastShown = last ? Ansi(*last) : std::string();
        // The beginning of what the bridge wrote is Torvel's cut to its field's length (the
        // call went in while the QSO was made), not the operator's change.
        const bool cutByTorvel = last && !shown->empty() && shown->size() < lastShown.size() &&
                                 lastShown.starts_with(*shown);
        if (cutByTorvel && lastShown == wanted) {
            losses.push_back({fill.field, fill.adif, fill.value, *shown, true});
            continue;
        }
        const bool operators =
            last ? !shown->empty() && lastShown != *shown && !cutByTorvel : wanted.empty();
        if (operators) continue;
        if (!written.Write(fill.field, fill.value)) return false;
        const std::optional<std::string> kept = logger::GetLoggerField(fill.field);
        if (!kept) return false;
        if (*kept != wanted) {
            losses.push_back({fill.field, fill.adif, fill.value, *kept, true});
        } else if (!inCodePage) {
            losses.push_back({fill.field, fill.adif, fill.value, wanted, false});
        }
    }
    return true;
}

// "call cut by Torvel, name not in Torvel's characters", for the status bar.
std::string LossWords(const std::vector<Loss>& losses) {
    std::string words;
    for (const Loss& loss : losses) {
        if (!words.empty()) words += ", ";
        words += std::string(WordFor(loss.field)) +
                 (loss.cut ? " cut by Torvel" : " not in Torvel's characters");
    }
    return words;
}

// Each loss in the journal, with the QSO's whole record as Fldigi wrote it.
void JournalLosses(const companions::AdifRecord& record, const std::vector<Loss>& losses) {
    if (losses.empty()) return;
    std::string adif = companions::WriteAdifRecord(record);
    while (!adif.empty() && (adif.back() == '\n' || adif.back() == '\r')) adif.pop_back();
    for (const Loss& loss : losses) {
        const std::string kept = platform::Text().AnsiToUtf8(loss.kept);
        JournalQso(DescribeQso(record) + ": Torvel " +
                   (loss.cut ? "keeps " : "cannot show every character of ") + loss.adif +
                   (loss.cut ? " as \"" + kept + "\"" : " (\"" + kept + "\")") + ", Fldigi had \"" +
                   loss.fldigi + "\"; the record: " + adif);
    }
}

// Whether Torvel's call field (ANSI) may hold the QSO's call: the call, or its beginning,
// as a field that keeps fewer characters holds it.
bool ShowsCall(const std::string& shown, const companions::AdifRecord& record) {
    const std::string kept = text::ComparableCall(shown);
    return !kept.empty() && text::ComparableCall(Ansi(record.Field("CALL"))).starts_with(kept);
}

const char* WaitingWords(Waiting why) {
    switch (why) {
        case Waiting::kForWindow:
            return "waiting for Torvel's new-QSO window to be open: ";
        case Waiting::kForAnswer:
            return "waiting, Torvel's new-QSO window does not answer: ";
        case Waiting::kForDisk:
            return "waiting until WaitingQsos.adi can be written: ";
        case Waiting::kNo:
            break;
    }
    return "";
}

// Every QSO that waits is journalled as waiting, each once for each reason.
void Wait(Waiting why) {
    Delivery& d = TheDelivery();
    for (const WaitingQso& qso : d.ledger.Waiting()) {
        if (qso.life == QsoLife::kUnsure) continue;
        Waiting& told = d.toldWaiting[qso.key];
        if (told != why) JournalQso(WaitingWords(why) + DescribeQso(qso.record));
        told = why;
    }
    d.waiting = why;
}

std::string CallAndTime(const companions::AdifRecord& record) {
    const std::string call = record.Field("CALL");
    const std::string time = companions::TimeOnOf(record);
    return (call.empty() ? std::string("QSO") : call) + (time.empty() ? "" : " " + time);
}

std::string LocalTime() { return platform::Ticks().LocalDateTime().substr(11, 5); }

// The QSO reached Torvel: out of the queue, into the journal, the status bar and the QSOs
// page; Fldigi's log fields are cleared while they still hold it (clearFldigi).
void Saved(const std::string& key, const std::string& how, const std::vector<Loss>& losses = {},
           bool clearFldigi = true) {
    Delivery& d = TheDelivery();
    const WaitingQso* qso = d.ledger.Find(key);
    if (qso == nullptr) return;
    const companions::AdifRecord record = qso->record;
    std::string error;
    d.ledger.Remove(key, error);
    NoteUnkept(error);
    d.toldWaiting.erase(key);
    JournalQso(how + DescribeQso(record));
    JournalLosses(record, losses);
    if (KnownLog* known = TheKnownLog()) known->TakeSaved(record);
    const std::string lost = LossWords(losses);
    d.saved = "Saved " + CallAndTime(record) + (lost.empty() ? "" : " (" + lost + ")");
    d.fates.NoteSaved(record, LocalTime(), lost);
    d.handNote.clear();
    d.waiting = Waiting::kNo;
    if (clearFldigi) ClearFldigiLogHolding(FldigiFieldsOf(record));
}

// Torvel may or may not have the QSO: set aside for the operator to settle, neither sent
// again nor shown as saved.
void Unsure(const WaitingQso& qso, const std::string& why) {
    Delivery& d = TheDelivery();
    const std::string key = qso.key;
    JournalQso(DescribeQso(qso.record) + " may not be in Torvel (" + why +
               "): check Torvel's log, then press Save again or It is in Torvel on the QSOs page");
    std::string error;
    d.ledger.SetLife(key, QsoLife::kUnsure, error);
    NoteUnkept(error);
    d.toldWaiting.erase(key);
    d.waiting = Waiting::kNo;
}

// Why SettleUnfinishedSave found a save unsure, for the journal.
std::string UnsureWhy(const SaveMark& pressedIn, const TorvelForm& now) {
    if (now.window.window == 0) return "the window its save was pressed in is gone";
    if (now.window.process != pressedIn.process) return "Torvel was started anew since its save";
    if (now.window != pressedIn) return "another new-QSO window is open than its save went to";
    return "the form its save was pressed in still shows its call";
}

SaveMark MarkOf(platform::WindowHandle window) {
    return {window, window == 0 ? 0 : platform::Windows().GetWindowProcessId(window)};
}

std::string Count(std::size_t n) { return std::to_string(n) + (n == 1 ? " QSO" : " QSOs"); }

}  // namespace

void StartQsoDelivery(const std::string& programDir, const std::string& logbookPath) {
    Delivery& d = TheDelivery();
    d.ledger.Open(programDir);
    OpenQsoJournal(programDir);
    d.runSince = NowMinute();
    if (!d.ledger.Waiting().empty()) {
        JournalQso("the bridge started with " + Count(d.ledger.Waiting().size()) +
                   " waiting for Torvel");
    }
    // A run that ended without closing had read the logbook this far, at that time.
    std::optional<companions::LogbookPosition> readBefore;
    std::optional<std::string> newFrom;
    const std::optional<LogbookRead>& last = d.ledger.LastRead();
    if (last && !last->closed && last->path == logbookPath) {
        readBefore = last->position;
        const std::string from = NewFromAfterMark(*last);
        if (!from.empty()) newFrom = from;
    }
    Follow(logbookPath, readBefore, newFrom,
           "logged after the bridge last read it, before it ended without closing");
}

void FollowFldigiLogbook(const std::string& path) {
    Delivery& d = TheDelivery();
    if (d.following && d.logbook.Path() == path) return;
    Follow(path, std::nullopt, d.runSince, "logged into it during this run of the bridge");
}

void StopQsoDelivery() {
    const Delivery& d = TheDelivery();
    // A close before the first read of the logbook was done keeps the mark as it was: it may
    // be an unclean end's, whose QSOs the next start must still find.
    if (d.following && !d.firstLookDue) NoteRead(true);
}

std::string FollowedLogbookPath() { return TheDelivery().logbook.Path(); }

bool FollowedLogbookFound() { return TheDelivery().logbook.Found(); }

bool LogbookLooksAppended() {
    constexpr std::uint64_t kAFewQsos = 64 * 1024;
    return TheDelivery().logbook.GrewBy(kAFewQsos);
}

void TakeNewQsos() {
    Delivery& d = TheDelivery();
    RetryUnwritten();
    if (KnownLog* known = TheKnownLog()) known->Look();
    std::optional<companions::LogbookChange> change = d.logbook.Look();
    if (!change) return;
    if (d.firstLookDue) {
        const Delivery::FirstLookDue due = std::move(*d.firstLookDue);
        d.firstLookDue.reset();
        FirstLook(*change, due.newFrom, due.why);
        KnowOf(std::move(*change));
        return;
    }
    NoteDamage(*change);
    const LogbookNews news = d.memory.Classify(*change, d.ledger, d.runSince);
    for (const std::string& note : news.notes) JournalQso(note);
    for (const companions::AdifRecord& record : news.edited) NoteQsoEdited(record);
    for (const companions::AdifRecord& record : news.newQsos) {
        if (d.appearedSince && companions::LoggedAtOf(record) < *d.appearedSince) {
            d.ledger.CountTakenForThisRun(companions::QsoKeyOf(record));
        } else {
            Take(record);
        }
    }
    d.appearedSince.reset();
    NoteRead(false);
    KnowOf(std::move(*change));
}

std::string LogbookStatusNote() {
    const Delivery& d = TheDelivery();
    if (!d.unwritten.empty()) return d.unwritten;
    return d.logbookNote;
}

void SaveWaitingQso() {
    Delivery& d = TheDelivery();
    std::string unkept;
    d.ledger.KeepOnDisk(unkept);
    NoteUnkept(unkept);
    const WaitingQso* next = d.ledger.Next();
    if (next == nullptr) return;
    const WaitingQso qso = *next;
    const platform::WindowHandle window = logger::NewQsoWindow();
    LoggerWrites& written = State().LoggerWritten;
    if (window != 0) written.WatchWindow(window);
    if (qso.life == QsoLife::kSaving) {
        TorvelForm now{MarkOf(window), std::nullopt};
        if (window != 0) {
            if (const auto shown = logger::GetLoggerField(LoggerField::kCall)) {
                now.showsCall = ShowsCall(*shown, qso.record);
            }
        }
        switch (SettleUnfinishedSave(qso.pressedIn, now)) {
            case QsoLife::kSaved:
                Saved(qso.key, "saved in Torvel (the form its save was pressed in emptied): ");
                return;
            case QsoLife::kSaving:
                Wait(Waiting::kForAnswer);
                return;
            default:
                Unsure(qso, UnsureWhy(qso.pressedIn, now));
                return;
        }
    }
    if (window == 0) {
        Wait(Waiting::kForWindow);
        return;
    }
    std::vector<Loss> losses;
    if (!FillTorvel(qso.record, written, losses)) {
        Wait(Waiting::kForAnswer);
        return;
    }
    std::string error;
    const bool mayPress = d.ledger.BeginSave(qso.key, MarkOf(window), error);
    NoteUnkept(error);
    if (!mayPress) {
        d.ledger.SetLife(qso.key, QsoLife::kWaiting, error);
        Wait(Waiting::kForDisk);
        return;
    }
    const logger::SaveOutcome outcome = logger::SaveLoggerQso();
    switch (outcome) {
        case logger::SaveOutcome::kSaved:
            Saved(qso.key, "saved in Torvel: ", losses);
            return;
        case logger::SaveOutcome::kNoWindow:
        case logger::SaveOutcome::kNotPressed:
            // No click reached Torvel: the QSO waits as before.
            d.ledger.SetLife(qso.key, QsoLife::kWaiting, error);
            Wait(outcome == logger::SaveOutcome::kNoWindow ? Waiting::kForWindow
                                                           : Waiting::kForAnswer);
            return;
        case logger::SaveOutcome::kNoAnswer:
            Wait(Waiting::kForAnswer);
            return;
    }
}

bool QsoSaveUnsettled() {
    const WaitingQso* next = TheDelivery().ledger.Next();
    return next != nullptr && next->life == QsoLife::kSaving;
}

bool SaveUnsureQsoAgain(const std::string& key) {
    Delivery& d = TheDelivery();
    const WaitingQso* qso = d.ledger.Find(key);
    if (qso == nullptr || qso->life != QsoLife::kUnsure) return false;
    JournalQso("Save again, on the operator's word: " + DescribeQso(qso->record));
    std::string error;
    d.ledger.SaveAgain(key, error);
    NoteUnkept(error);
    return true;
}

bool SettleUnsureQsoAsSaved(const std::string& key) {
    const WaitingQso* qso = TheDelivery().ledger.Find(key);
    if (qso == nullptr || qso->life != QsoLife::kUnsure) return false;
    Saved(key, "in Torvel, on the operator's word: ", {}, false);
    return true;
}

void NoteQsoEdited(const companions::AdifRecord& record) { TheDelivery().fates.NoteEdited(record); }

std::vector<QsoFateRow> QsoFateRows() {
    const Delivery& d = TheDelivery();
    std::string why;
    switch (d.waiting) {
        case Waiting::kForWindow:
            why = "Torvel's new-QSO window is not open";
            break;
        case Waiting::kForAnswer:
            why = "Torvel does not answer";
            break;
        case Waiting::kForDisk:
            why = std::string(kWaitingFileName) + " cannot be written";
            break;
        case Waiting::kNo:
            break;
    }
    return d.fates.Rows(d.ledger.Waiting(), why);
}

void SaveQsoByHand() {
    Delivery& d = TheDelivery();
    if (logger::NewQsoWindow() == 0) {
        d.handNote = "Save QSO: Torvel's new-QSO window is not open, nothing was saved";
        JournalQso(d.handNote);
        return;
    }
    const std::string call =
        platform::Text().AnsiToUtf8(logger::GetLoggerField(LoggerField::kCall).value_or(""));
    const companions::FldigiLogValues form = TorvelFormForFldigi();
    switch (logger::SaveLoggerQso()) {
        case logger::SaveOutcome::kSaved:
            d.saved = "Saved " + (call.empty() ? std::string("QSO") : call) + " " +
                      platform::Ticks().LocalDateTime().substr(11, 5);
            d.handNote.clear();
            JournalQso("saved in Torvel by Save QSO: " + (call.empty() ? "(no call)" : call));
            ClearFldigiLogHolding(form);
            return;
        case logger::SaveOutcome::kNoWindow:
            d.handNote = "Save QSO: Torvel's new-QSO window is not open, nothing was saved";
            break;
        case logger::SaveOutcome::kNotPressed:
            d.handNote = "Save QSO: Torvel did not answer, nothing was saved";
            break;
        case logger::SaveOutcome::kNoAnswer:
            d.handNote = "Save QSO: Torvel did not answer, the QSO may not be saved";
            break;
    }
    JournalQso(d.handNote);
}

std::string QsoStatusText() {
    const Delivery& d = TheDelivery();
    std::size_t waiting = 0;
    const WaitingQso* unsure = nullptr;
    for (const WaitingQso& qso : d.ledger.Waiting()) {
        if (qso.life == QsoLife::kUnsure) {
            if (unsure == nullptr) unsure = &qso;
        } else {
            ++waiting;
        }
    }
    const std::string unkept =
        d.unkept.empty() ? "" : std::string(kWaitingFileName) + " cannot be written: " + d.unkept;
    std::string text;
    if (unsure != nullptr) {
        text = CallAndTime(unsure->record) + " may not be in Torvel: check its log";
    } else if (waiting > 0) {
        const char* why = d.waiting == Waiting::kForAnswer ? " waiting: Torvel does not answer"
                          : d.waiting == Waiting::kForDisk ? " waiting: its save waits for the file"
                                                           : " waiting for Torvel's new-QSO window";
        text = Count(waiting) + why;
    } else if (!unkept.empty()) {
        return unkept;
    } else if (!d.handNote.empty()) {
        return d.handNote;
    } else if (const std::string note = LogbookStatusNote(); !note.empty()) {
        return note;
    } else {
        // A logbook the last look found has its folder; a new Fldigi makes both at its
        // first saved QSO.
        const std::string folder = FolderOf(d.logbook.Path());
        if (!d.logbook.Found() && !folder.empty() && !platform::Files().FolderExists(folder)) {
            return "No QSO logged in Fldigi yet";
        }
        return d.saved;
    }
    return unkept.empty() ? text : text + " (" + unkept + ")";
}

bool WorkedThroughTheBridge(const std::string& call) {
    return TheDelivery().ledger.Worked(text::AsciiUpper(call));
}

void ResetQsoDelivery() {
    TheDelivery() = Delivery{};
    ResetQsoJournal();
}

}  // namespace app
