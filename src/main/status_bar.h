// What the main window's status bar and status box say about the link to Fldigi and
// about the QSOs Fldigi logged.
#pragma once

#include <cstdint>
#include <string>

#include "companions/fldigi_rpc.h"

namespace app {

enum class FldigiLinkState {
    kNotRunning,  // no Fldigi window
    kConnected,   // the latest exchange was answered as Fldigi answers, with a value or a fault
    kNotFldigi,   // the window is there, and another kind of server answers on the port
    kNoAnswer,    // the window is there, but the latest exchange was refused, timed out or
                  // broken, or none was made yet
};

// From whether Fldigi's window is there and the link record.
FldigiLinkState FldigiLinkStateOf(bool fldigiWindow, const companions::FldigiLinkRecord& link);
// The status bar's first part: "Fldigi: connected", "Fldigi: no answer on port 7362",
// "Fldigi: port 7362 answers, but not as Fldigi", "Fldigi: not running", or, while no Fldigi
// runs and MRP40 is read instead, "MRP40: reading".
std::string LinkPartText(FldigiLinkState state, std::uint16_t port, bool mrp40Reading);

// The link's state as the latest search for Fldigi's window and the link record say.
FldigiLinkState CurrentFldigiLink();
// The link's state into the status bar's first part.
void ShowFldigiLink();
// The status box and the reverse button, written here alone, once a tick: "TX" in red or
// "RX" in green as Fldigi reports (any other status leaves the box as it was), the
// sideband of its reverse setting (none given: the button keeps its caption). While Fldigi does not
// answer as Fldigi, nothing is known: a grey "--" and the button's neutral "Reverse", greyed, as it
// does nothing then; so too while no Fldigi runs (values null), also while MRP40 is read.
void ShowTrxState(const companions::FldigiTickValues* values);
// The QSO part: what became of the QSOs Fldigi logged (QsoStatusText).
void ShowQsoStatus();

}  // namespace app
