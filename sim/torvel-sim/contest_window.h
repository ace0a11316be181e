// The contest window (class TfmContestNew) with its two exchange fields, built so that
// the bridge's two walks end on them:
//   heard:  TPanel a > 2nd TPanel b > 2nd TPanel c > 2nd TPanel d > TTBDock >
//           TTBToolWindow > TPanel > TdxEdit
//   worked: TPanel a > 2nd TPanel b > 1st TPanel > 2nd TGroupBox > TDBEdit
// The first group box holds a TDBEdit of its own (the serial number), so a walk that
// stops at the wrong group box lands in another field.
#pragma once

#include <windows.h>

namespace torvel_sim {

bool RegisterContestWindowClass(HINSTANCE instance);

// Creates and shows the window below (or else beside) the given window, without
// taking the activation from it. Closing it closes only this window.
HWND CreateContestWindow(HINSTANCE instance, HWND besides);

}  // namespace torvel_sim
