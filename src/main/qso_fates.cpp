/*
 * Turns QSO records into the rows of the QSOs page, each with its fate in words. The Note methods
 * collect settled QSOs in one list; NoteEdited looks its QSO up there by key and rewrites that
 * row's fate, or adds a row when it finds none. Rows joins this list with the queue passed to it
 * and sorts both by logged time. Held QSOs are not stored here, so their fate is worded anew on
 * each call.
 */
#include "main/qso_fates.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "companions/fldigi_logbook.h"

namespace app {

namespace {

// Rows compares this as text. ADIF writes the date as YYYYMMDD and the time from the hour down, so
// text order is time order: "202612301432" sorts below "202612310005".
std::string LoggedAt(const companions::AdifRecord& record) {
    return record.Field("QSO_DATE") + record.Field("TIME_ON");
}

// The row's columns from Fldigi's record; the mode as Fldigi names the modem.
QsoFateRow RowOf(const companions::AdifRecord& record, QsoLife life, std::string fate) {
    QsoFateRow row;
    row.key = companions::QsoKeyOf(record);
    row.call = record.Field("CALL");
    const std::string date = record.Field("QSO_DATE");
    // A date of another length is left out, and the row then shows at most the time; "20261230"
    // becomes "2026-12-30".
    if (date.size() == 8) {
        row.time = date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
    }
    const std::string time = companions::TimeOnOf(record);
    if (!time.empty()) row.time += (row.time.empty() ? "" : " ") + time;
    row.band = record.Field("BAND");
    const std::string submode = record.Field("SUBMODE");
    row.mode = submode.empty() ? record.Field("MODE") : submode;
    row.fate = std::move(fate);
    row.life = life;
    return row;
}

// The fields that go to Torvel, in the order its form shows them.
constexpr const char* kTorvelFields[] = {"CALL",     "NAME", "QTH",  "GRIDSQUARE", "RST_RCVD",
                                         "RST_SENT", "FREQ", "BAND", "MODE",       "SUBMODE"};
constexpr std::size_t kNamedAtMost = 3;

std::string Shown(const std::string& value) { return value.empty() ? "(none)" : value; }

}  // namespace

std::string ChangeBetween(const companions::AdifRecord& sent, const companions::AdifRecord& now) {
    std::vector<std::string> names(std::begin(kTorvelFields), std::end(kTorvelFields));
    // The newer record goes first, so fields found only there are listed before those the edit
    // removed; the search keeps a name from being compared twice.
    for (const companions::AdifRecord* r : {&now, &sent}) {
        for (const companions::AdifField& f : r->fields) {
            if (std::find(names.begin(), names.end(), f.name) == names.end()) {
                names.push_back(f.name);
            }
        }
    }
    std::string change;
    std::size_t differing = 0;
    for (const std::string& name : names) {
        const std::string before = sent.Field(name), after = now.Field(name);
        if (before == after) continue;
        // Counting goes on past the third difference without naming it: five differing fields give
        // three named and ", and 2 more fields".
        if (++differing > kNamedAtMost) continue;
        if (!change.empty()) change += ", ";
        change += name + " " + Shown(before) + " \xe2\x86\x92 " + Shown(after);
    }
    if (differing > kNamedAtMost) {
        const std::size_t more = differing - kNamedAtMost;
        change += ", and " + std::to_string(more) + (more == 1 ? " more field" : " more fields");
    }
    return change;
}

namespace {

std::string EditedText(const std::string& change) {
    return (change.empty() ? std::string("edited in Fldigi") : change) +
           ": not sent again, correct it in Torvel";
}

std::string HeldFate(const WaitingQso& qso, const std::string& whyWaiting) {
    switch (qso.life) {
        case QsoLife::kSaving:
            return "saving" + (whyWaiting.empty() ? std::string() : ": " + whyWaiting);
        case QsoLife::kUnsure:
            return "unsure: check Torvel's log";
        default:
            return "waiting" + (whyWaiting.empty() ? std::string() : ": " + whyWaiting);
    }
}

}  // namespace

// The pointer aims into finished_, so a later push_back may leave it dangling; NoteEdited takes it
// anew after adding a row.
QsoFates::Finished* QsoFates::FindFinished(const std::string& key) {
    for (Finished& f : finished_) {
        if (f.row.key == key) return &f;
    }
    return nullptr;
}

void QsoFates::NoteSaved(const companions::AdifRecord& record, const std::string& at,
                         const std::string& note) {
    std::string fate = "saved at " + at + (note.empty() ? "" : " (" + note + ")");
    finished_.push_back({RowOf(record, QsoLife::kSaved, fate), LoggedAt(record), record, fate});
}

void QsoFates::NoteNotSent(const companions::AdifRecord& record, const std::string& why) {
    std::string fate = "not sent: " + why;
    // No record is kept as sent, so a later edit of this QSO names no fields and reads "edited in
    // Fldigi".
    finished_.push_back({RowOf(record, QsoLife::kNotSent, fate), LoggedAt(record), {}, fate});
}

void QsoFates::NoteEdited(const companions::AdifRecord& nowInFldigi) {
    const std::string key = companions::QsoKeyOf(nowInFldigi);
    Finished* f = FindFinished(key);
    if (f == nullptr) {
        finished_.push_back({RowOf(nowInFldigi, QsoLife::kSaved, ""), LoggedAt(nowInFldigi),
                             std::nullopt, "taken before"});
        f = &finished_.back();
    }
    if (f->settled.empty()) f->settled = f->row.fate;
    // Against what Torvel got, not against the last edit: that is what the operator corrects.
    const std::string change = f->sent ? ChangeBetween(*f->sent, nowInFldigi) : "";
    // Built from the settled fate, not from the row's present one, so a second edit replaces the
    // first instead of piling up behind it.
    f->row.fate = f->settled + "; " + EditedText(change);
}

std::vector<QsoFateRow> QsoFates::Rows(const std::deque<WaitingQso>& held,
                                       const std::string& whyWaiting) const {
    std::vector<Finished> all;
    for (const WaitingQso& qso : held) {
        all.push_back(
            {RowOf(qso.record, qso.life, HeldFate(qso, whyWaiting)), LoggedAt(qso.record), {}, {}});
    }
    // Reversed so that the stable sort puts the last settled first among QSOs logged at the same
    // time, behind held ones of that time.
    all.insert(all.end(), finished_.rbegin(), finished_.rend());
    std::stable_sort(all.begin(), all.end(),
                     [](const Finished& a, const Finished& b) { return a.loggedAt > b.loggedAt; });
    std::vector<QsoFateRow> rows;
    rows.reserve(all.size());
    for (Finished& f : all) rows.push_back(std::move(f.row));
    return rows;
}

}  // namespace app
