// The program's end with the exchange with Fldigi on a thread of its own: the process ends
// within 3 s of the close however Fldigi answers, so a Fldigi that hangs never holds it.
// The job under way finishes and the clear after the last save is tried once in that time;
// the operator's other commands still waiting are dropped, and the journal names them.
#pragma once

namespace app {

// At the close, before the window goes: the budget starts.
void BeginEndingFldigiWork();
// Once the window has gone: the worker is waited for until the budget's end at most.
void FinishEndingFldigiWork();

}  // namespace app
