// Everything the program keeps between handlers, in one reset: the state of a program
// that has just started. The native tests start every case, and every simulated
// program start, from it.
#pragma once

namespace app {

void ResetProgramState();

}  // namespace app
