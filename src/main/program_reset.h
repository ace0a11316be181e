// One reset for every holder of the program's state (AppState, the main window's
// controls, and the state each module keeps beside its code): back to a program that has
// just started. The native tests start every case, and every simulated program start,
// from it.
#pragma once

namespace app {

void ResetProgramState();

}  // namespace app
