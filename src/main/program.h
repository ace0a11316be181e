// The program: creates frmMain, runs the message loop, cleans up. Returns the exit code.
#pragma once

namespace app {

int RunProgram();

}  // namespace app
