#include "main/qso_delivery.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "companions/fldigi_exchange.h"
#include "companions/fldigi_logbook.h"
#include "companions/fldigi_rpc.h"
#include "logger/band_mode.h"
#include "logger/logger_commands.h"
#include "logger/logger_fields.h"
#include "logger/logger_walk.h"
#include "main/app_state.h"
#include "main/frequency_field.h"
#include "main/logbook_changes.h"
#include "main/main_window.h"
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

enum class Waiting { kNo, kForWindow, kForAnswer };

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
    std::string saved;     // "Saved DL1ABC 14:32"
    std::string handNote;  // what Save QSO said, until the next save
    std::string unkept;    // why the waiting QSOs could not be written down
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

void NoteUnkept(const std::string& error) {
    Delivery& d = TheDelivery();
    if (error.empty()) {
        d.unkept.clear();
        return;
    }
    if (d.unkept != error) {
        JournalQso(std::string("the waiting QSOs could not be written to ") + kWaitingFileName +
                   ": " + error + "; they wait while the bridge runs");
    }
    d.unkept = error;
}

// A new QSO into the queue; a record without a call is no QSO to save.
void Take(const companions::AdifRecord& record) {
    Delivery& d = TheDelivery();
    if (record.Field("CALL").empty()) {
        d.ledger.CountTakenForThisRun(companions::QsoKeyOf(record));
        JournalQso("not sent: a record without a call in Fldigi's logbook: " + DescribeQso(record));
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
    d.logbook.Follow(path, std::move(readBefore));
    d.followedAt = platform::Ticks().UtcDateTime();
    d.appearedSince.reset();
    d.firstLookDue.reset();
    if (const std::optional<companions::LogbookChange> change = d.logbook.Look()) {
        FirstLook(*change, newFrom, why);
        return;
    }
    if (d.logbook.Reading()) {
        d.firstLookDue = Delivery::FirstLookDue{newFrom, why};
        return;
    }
    d.appearedSince = newFrom.value_or(NowMinute());
    JournalQso("following Fldigi's logbook " + path + ", which is not there yet");
}

// One field of Torvel's new-QSO window and what the QSO has for it.
struct Fill {
    LoggerField field;
    std::string value;
};

// What the QSO's own record gives each field, and as the settings ask the frequency (kHz,
// two decimals) or the band, and the mode; those two are left out when the record has none.
std::vector<Fill> FillsOf(const companions::AdifRecord& record) {
    std::vector<Fill> fills = {
        {LoggerField::kCall, record.Field("CALL")},
        {LoggerField::kName, record.Field("NAME")},
        {LoggerField::kQth, record.Field("QTH")},
        {LoggerField::kGrid, record.Field("GRIDSQUARE")},
        {LoggerField::kRstRcvd, record.Field("RST_RCVD")},
        {LoggerField::kRstSent, record.Field("RST_SENT")},
    };
    // ADIF gives the frequency in MHz with a "." whatever the regional settings.
    const std::optional<double> mhz = text::ParsePlainNumber(record.Field("FREQ"));
    if (mhz && FrequencyFieldWanted()) {
        fills.push_back({LoggerField::kFrequency, FrequencyFieldText(*mhz * 1000)});
    }
    if (MainWindow().cbMode->Checked() && !record.Field("MODE").empty()) {
        fills.push_back(
            {LoggerField::kMode,
             logger::RecordToLoggerMode(companions::PlainModemName(record.Field("MODE")),
                                        companions::PlainModemName(record.Field("SUBMODE")))});
    }
    return fills;
}

// Fills the QSO into Torvel's new-QSO window. A field that shows something else than what
// the bridge last wrote there was changed by the operator and stays as it is; so does a
// field the bridge knows nothing of (since Torvel's last save, or since a write it did not
// take) where the QSO has nothing for it. Where it does, its value goes in: after a save
// Torvel keeps the last QSO's frequency and mode. False when Torvel did not take every
// message in time.
bool FillTorvel(const companions::AdifRecord& record, LoggerWrites& written) {
    for (const Fill& fill : FillsOf(record)) {
        const std::optional<std::string> shown = logger::GetLoggerField(fill.field);
        if (!shown) return false;
        const std::string wanted = Ansi(fill.value);
        if (*shown == wanted) continue;
        const std::optional<std::string>& last = written.Written(fill.field);
        const bool operators = last ? !shown->empty() && Ansi(*last) != *shown : wanted.empty();
        if (operators) continue;
        if (!written.Write(fill.field, fill.value)) return false;
    }
    return true;
}

// Whether Torvel's call field (ANSI) holds the QSO's call.
bool ShowsCall(const std::string& shown, const companions::AdifRecord& record) {
    return text::ComparableCall(shown) == text::ComparableCall(Ansi(record.Field("CALL")));
}

void Wait(Waiting why, const companions::AdifRecord& record) {
    Delivery& d = TheDelivery();
    if (d.waiting != why) {
        JournalQso((why == Waiting::kForWindow
                        ? "waiting for Torvel's new-QSO window to be open: "
                        : "waiting, Torvel's new-QSO window does not answer: ") +
                   DescribeQso(record));
    }
    d.waiting = why;
}

// The oldest waiting QSO reached Torvel: out of the queue, into the journal and the status
// bar; Fldigi's log fields are cleared while they still hold it.
void Saved(const std::string& how) {
    Delivery& d = TheDelivery();
    const companions::AdifRecord record = d.ledger.Waiting().front().record;
    std::string error;
    d.ledger.RemoveOldest(error);
    NoteUnkept(error);
    JournalQso(how + DescribeQso(record));
    const std::string call = record.Field("CALL");
    const std::string time = companions::TimeOnOf(record);
    d.saved =
        "Saved " + (call.empty() ? std::string("QSO") : call) + (time.empty() ? "" : " " + time);
    d.handNote.clear();
    d.waiting = Waiting::kNo;
    ClearFldigiLogHolding(FldigiFieldsOf(record));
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

void TakeNewQsos() {
    Delivery& d = TheDelivery();
    RetryUnwritten();
    const std::optional<companions::LogbookChange> change = d.logbook.Look();
    if (!change) return;
    if (d.firstLookDue) {
        const Delivery::FirstLookDue due = std::move(*d.firstLookDue);
        d.firstLookDue.reset();
        FirstLook(*change, due.newFrom, due.why);
        return;
    }
    NoteDamage(*change);
    const LogbookNews news = d.memory.Classify(*change, d.ledger, d.runSince);
    for (const std::string& note : news.notes) JournalQso(note);
    for (const companions::AdifRecord& record : news.newQsos) {
        if (d.appearedSince && companions::LoggedAtOf(record) < *d.appearedSince) {
            d.ledger.CountTakenForThisRun(companions::QsoKeyOf(record));
        } else {
            Take(record);
        }
    }
    d.appearedSince.reset();
    NoteRead(false);
}

std::string LogbookStatusNote() {
    const Delivery& d = TheDelivery();
    if (!d.unwritten.empty()) return d.unwritten;
    return d.logbookNote;
}

void SaveWaitingQso() {
    Delivery& d = TheDelivery();
    if (d.ledger.Waiting().empty()) return;
    const WaitingQso& qso = d.ledger.Waiting().front();
    const platform::WindowHandle window = logger::NewQsoWindow();
    if (window == 0) {
        Wait(Waiting::kForWindow, qso.record);
        return;
    }
    LoggerWrites& written = State().LoggerWritten;
    written.WatchWindow(window);
    if (qso.saving) {
        // A save began and was not seen to end. Torvel empties its form when it saves: a
        // form that no longer holds the QSO's call has saved it.
        const std::optional<std::string> shown = logger::GetLoggerField(LoggerField::kCall);
        if (!shown) {
            Wait(Waiting::kForAnswer, qso.record);
            return;
        }
        if (!ShowsCall(*shown, qso.record)) {
            Saved("saved in Torvel (its save was under way when the bridge last looked): ");
            return;
        }
    }
    if (!FillTorvel(qso.record, written)) {
        Wait(Waiting::kForAnswer, qso.record);
        return;
    }
    std::string error;
    d.ledger.MarkSaving(error);
    NoteUnkept(error);
    switch (logger::SaveLoggerQso()) {
        case logger::SaveOutcome::kSaved:
            Saved("saved in Torvel: ");
            return;
        case logger::SaveOutcome::kNoWindow:
            Wait(Waiting::kForWindow, qso.record);
            return;
        case logger::SaveOutcome::kNoAnswer:
            Wait(Waiting::kForAnswer, qso.record);
            return;
    }
}

bool QsoSaveUnsettled() {
    const auto& waiting = TheDelivery().ledger.Waiting();
    return !waiting.empty() && waiting.front().saving;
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
        case logger::SaveOutcome::kNoAnswer:
            d.handNote = "Save QSO: Torvel did not answer, the QSO may not be saved";
            break;
    }
    JournalQso(d.handNote);
}

std::string QsoStatusText() {
    const Delivery& d = TheDelivery();
    const std::size_t waiting = d.ledger.Waiting().size();
    if (waiting > 0) {
        std::string text = Count(waiting) + (d.waiting == Waiting::kForAnswer
                                                 ? " waiting: Torvel does not answer"
                                                 : " waiting for Torvel's new-QSO window");
        if (!d.unkept.empty()) text += " (not kept on disk: " + d.unkept + ")";
        return text;
    }
    if (!d.handNote.empty()) return d.handNote;
    if (const std::string note = LogbookStatusNote(); !note.empty()) return note;
    // A logbook the last look found has its folder.
    const std::string folder = FolderOf(d.logbook.Path());
    if (!d.logbook.Found() && !folder.empty() && !platform::Files().FolderExists(folder)) {
        return "Fldigi's logbook folder is not there: " + folder;
    }
    return d.saved;
}

bool WorkedThroughTheBridge(const std::string& call) {
    return TheDelivery().ledger.Worked(text::AsciiUpper(call));
}

void ResetQsoDelivery() {
    TheDelivery() = Delivery{};
    ResetQsoJournal();
}

}  // namespace app
