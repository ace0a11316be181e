// A message-only window of the thread that makes it: another thread posts to it, and what
// the post stands for runs in that thread's message loop. The window's procedure finds the
// object that made the window with MessageWindowOwner.
#pragma once

#include <windows.h>

namespace platform::win32 {

// Registers the class (again is harmless) and makes the window; nullptr when either fails,
// and nothing posted to it ever runs.
HWND CreateMessageWindow(const wchar_t* className, WNDPROC procedure, void* owner);

// The owner given at the window's making; nullptr for the messages before WM_NCCREATE.
void* MessageWindowOwner(HWND window, UINT message, LPARAM lParam);

}  // namespace platform::win32
