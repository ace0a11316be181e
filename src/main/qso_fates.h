// Where each QSO stands, for the QSOs page of the bridge's window: the QSOs taken in this
// run and every one still held beside the program (waiting, being saved, unsure), newest
// first by Fldigi's time, each with its fate in words. QsoJournal.txt stays the long
// record; this answers "where is my QSO?" without opening a file.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "companions/adif.h"
#include "main/qso_ledger.h"

namespace app {

// What differs between the record a QSO was sent with and the one Fldigi holds now, as
// "NAME Hans → Hanns, QTH Berlin → Potsdam": Torvel's fields first, then any other field,
// at most three named ("…, and 2 more fields"); empty when nothing differs.
std::string ChangeBetween(const companions::AdifRecord& sent, const companions::AdifRecord& now);

struct QsoFateRow {
    std::string key;                     // companions::QsoKeyOf
    std::string call, time, band, mode;  // time: Fldigi's, "2026-12-30 14:32"
    std::string fate;                    // "saved at 14:33", "unsure: ...", ...
    QsoLife life = QsoLife::kWaiting;
    bool operator==(const QsoFateRow&) const = default;
};

class QsoFates {
  public:
    // A QSO of this run left the ledger: Torvel has it since `at` (local "14:33"), with a
    // note on what Torvel did not keep as Fldigi had it (empty when all of it).
    void NoteSaved(const companions::AdifRecord& record, const std::string& at,
                   const std::string& note);
    void NoteNotSent(const companions::AdifRecord& record, const std::string& why);
    // Fldigi's record of a QSO the bridge took was edited there afterwards (the record as
    // it stands now): the bridge sends no QSO twice, so the operator corrects it in Torvel.
    // For a QSO saved in this run the row says what differs from what was sent ("NAME Hans
    // → Hanns"); a QSO of an earlier run, whose record the bridge no longer has, gets a row
    // of its own that says it was edited.
    void NoteEdited(const companions::AdifRecord& nowInFldigi);

    // The rows, newest first: those of the ledger (waiting ones with why they wait, the
    // same for all of them), then those of this run that left it.
    std::vector<QsoFateRow> Rows(const std::deque<WaitingQso>& held,
                                 const std::string& whyWaiting) const;

  private:
    struct Finished {
        QsoFateRow row;
        std::string loggedAt;  // QSO_DATE and TIME_ON, for the order
        // Saved in this run: the record that went to Torvel, and the fate before any edit.
        std::optional<companions::AdifRecord> sent;
        std::string settled;
    };
    Finished* FindFinished(const std::string& key);

    std::vector<Finished> finished_;  // in the order they were settled
};

}  // namespace app
