// The new-QSO window (class TfmEditNewQso): menu bar, toolbar with the Save button,
// status panels and the field panel, in the child order the bridge walks:
//   TPanel (outer) > TPanel "Rig control", TPanel "Saved QSOs", TPanel "Last", TPanel (fields)
//   TToolBar
//   TPanel (status line with the log file's path)
// With outerWithoutPanel the status-line panel comes first instead, so the window's
// first TPanel has no TPanel inside and the outer panel is its second TPanel.
#pragma once

#include <windows.h>

#include "sim_options.h"

namespace torvel_sim {

bool RegisterNewQsoWindowClass(HINSTANCE instance);

// Creates and shows the window; null when that failed. Destroying it ends the message
// loop (WM_QUIT).
HWND CreateNewQsoWindow(HINSTANCE instance, const Options& options, const std::wstring& adifPath);

}  // namespace torvel_sim
