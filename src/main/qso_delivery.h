// Every QSO that Fldigi logs reaches Torvel exactly once, with its own fields. A tick reads
// what is new in Fldigi's logbook (LogbookMemory tells new QSOs from records written anew),
// queues each new QSO in the ledger beside the program (before anything else happens to
// it), and saves the oldest waiting one in Torvel: its fields filled in from its own record
// (not from what Fldigi shows by then), then the save button pressed. The QSO leaves the
// queue only when every message of that reached Torvel's new-QSO window in time; until
// then it waits, and the status bar and the journal say so. After the save Fldigi's log
// fields are cleared while they still hold that QSO's call (or nothing).
#pragma once

#include <string>
#include <vector>

#include "companions/adif.h"
#include "main/qso_fates.h"

namespace app {

// At start: the ledger and the journal in the program's folder (ending in a delimiter),
// and Fldigi's logbook at that path, whose records count as saved before.
void StartQsoDelivery(const std::string& programDir, const std::string& logbookPath);
// Follows another logbook from now on; its records count as saved before. The same path
// changes nothing.
void FollowFldigiLogbook(const std::string& path);
// At close: how far the logbook was read is kept as the read of a run that closed, so the
// next start takes what the logbook holds then as saved before.
void StopQsoDelivery();

// The logbook followed now, as its setting names it, and whether the last look found it.
std::string FollowedLogbookPath();
bool FollowedLogbookFound();
// Whether the logbook grew since the last look as by a few appended QSOs (at most 64 KB):
// worth a look at once. Anything else (a file written anew, which passes through many
// sizes) waits for the tick, so that a rewrite under way is not read again and again.
bool LogbookLooksAppended();

// A tick's two steps: new QSOs taken from the logbook, then one waiting QSO saved.
void TakeNewQsos();
void SaveWaitingQso();

// A QSO's save in Torvel began and was not seen to end (the program ended meanwhile, or
// Torvel stopped answering): until SaveWaitingQso settles it (SettleUnfinishedSave),
// Torvel's form shows whether Torvel saved, and must be left as it is.
bool QsoSaveUnsettled();

// The QSOs page's two commands for a QSO that may not be in Torvel, both journalled: Save
// again fills it in and saves it once more, as the next QSO to save; "It is in Torvel"
// settles it as saved. False when no unsure QSO has that key.
bool SaveUnsureQsoAgain(const std::string& key);
bool SettleUnsureQsoAsSaved(const std::string& key);

// Fldigi's record of a QSO the bridge took was edited there (the record as it stands now):
// the QSOs page shows it with what changed since it was sent, as it is not sent again.
void NoteQsoEdited(const companions::AdifRecord& record);

// The QSOs page's rows, newest first.
std::vector<QsoFateRow> QsoFateRows();

// The "Save QSO" button: presses Torvel's save for whatever its new-QSO window holds. With
// no such window nothing is written, nothing cleared, and the status bar says so.
void SaveQsoByHand();

// What the status bar should say of Fldigi's logbook and the bridge's own files: a write
// of TakenQsos.txt or LogbookRead.txt that is owed, a damaged record passed over, a chosen
// file that holds no ADIF; empty when there is nothing to say.
std::string LogbookStatusNote();

// The status bar's QSO part: "DL1ABC 14:32 may not be in Torvel: check its log" (the QSOs
// page settles it), "Saved DL1ABC 14:32", "2 QSOs waiting for Torvel's new-QSO window", "1 QSO
// waiting: Torvel does not answer", a waiting file that cannot be written, "No QSO logged
// in Fldigi yet" (no logbook folder), or what Save QSO did.
std::string QsoStatusText();

// Whether the bridge has taken a QSO with this call (any letter case) from Fldigi, in this
// run or an earlier one: the receive panel shows such calls as worked before.
bool WorkedThroughTheBridge(const std::string& call);

// Back to a program that has not started (tests).
void ResetQsoDelivery();

}  // namespace app
