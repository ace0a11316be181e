// The text of one part of another process's status bar. SB_GETTEXT writes into a buffer
// of the caller's, which Windows does not carry across processes, so the buffer is made
// inside the bar's process.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// The part's text (from 0), or a text in parentheses that says why there is none.
std::wstring StatusPartText(HWND bar, int part);

// The bridge's status bar under its main window, or null.
HWND StatusBarOf(HWND mainWindow);

}  // namespace e2e
