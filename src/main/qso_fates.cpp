#include "main/qso_fates.h"

#include <algorithm>

#include "companions/fldigi_logbook.h"

namespace app {

namespace {

std::string LoggedAt(const companions::AdifRecord& record) {
    return record.Field("QSO_DATE") + record.Field("TIME_ON");
}

// The row's columns from Fldigi's record; the mode as Fldigi names the modem.
QsoFateRow RowOf(const companions::AdifRecord& record, QsoLife life, std::string fate) {
    QsoFateRow row;
    row.key = companions::QsoKeyOf(record);
    row.call = record.Field("CALL");
    const std::string date = record.Field("QSO_DATE");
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

QsoFates::Finished* QsoFates::FindFinished(const std::string& key) {
    for (Finished& f : finished_) {
        if (f.row.key == key) return &f;
    }
    return nullptr;
}

void QsoFates::NoteSaved(const companions::AdifRecord& record, const std::string& at,
                         const std::string& note) {
    std::string fate = "saved at " + at + (note.empty() ? "" : " (" + note + ")");
    finished_.push_back({RowOf(record, QsoLife::kSaved, std::move(fate)), LoggedAt(record)});
}

void QsoFates::NoteNotSent(const companions::AdifRecord& record, const std::string& why) {
    finished_.push_back({RowOf(record, QsoLife::kNotSent, "not sent: " + why), LoggedAt(record)});
}

void QsoFates::NoteEdited(const companions::AdifRecord& record, const std::string& change) {
    const std::string key = companions::QsoKeyOf(record);
    if (Finished* f = FindFinished(key)) {
        f->row.fate += "; " + EditedText(change);
        return;
    }
    finished_.push_back(
        {RowOf(record, QsoLife::kSaved, "taken before; " + EditedText(change)), LoggedAt(record)});
}

std::vector<QsoFateRow> QsoFates::Rows(const std::deque<WaitingQso>& held,
                                       const std::string& whyWaiting) const {
    std::vector<Finished> all;
    for (const WaitingQso& qso : held) {
        all.push_back(
            {RowOf(qso.record, qso.life, HeldFate(qso, whyWaiting)), LoggedAt(qso.record)});
    }
    all.insert(all.end(), finished_.rbegin(), finished_.rend());
    std::stable_sort(all.begin(), all.end(),
                     [](const Finished& a, const Finished& b) { return a.loggedAt > b.loggedAt; });
    std::vector<QsoFateRow> rows;
    rows.reserve(all.size());
    for (Finished& f : all) rows.push_back(std::move(f.row));
    return rows;
}

}  // namespace app
