// What the main window's status bar and status box say about the link to Fldigi and
// about the QSOs Fldigi logged.
#pragma once

#include <string>

#include "companions/fldigi_rpc.h"

namespace app {

enum class FldigiLinkState {
    kNotRunning,  // no Fldigi window
    kConnected,   // the latest exchange was answered, with a value or a fault
    kNoAnswer,    // the window is there, but the latest exchange was refused, timed out or
                  // broken, or none was made yet
};

// From Fldigi's window as the latest search found it and the link record.
FldigiLinkState CurrentFldigiLink();
// "Fldigi: not running", "Fldigi: connected", "Fldigi: no answer on port 7362".
std::string FldigiLinkText(FldigiLinkState state);

// The link's state into the status bar's first part.
void ShowFldigiLink();
// The status box and the reverse button, written here alone, once a tick: "TX" in red or
// "RX" in green as Fldigi reports (any other status leaves the box as it was), the
// sideband of its reverse setting; an empty box when the tick found no Fldigi window
// (values null). Until Fldigi has answered for the first time they say that nothing is
// known yet ("--", "Reverse"), rather than a sideband read from a failed call.
void ShowTrxState(const companions::FldigiTickValues* values);
// The QSO part: what became of the QSOs Fldigi logged (QsoStatusText).
void ShowQsoStatus();

}  // namespace app
