// The keys of a tabbed window that the dialog manager (IsDialogMessage) does not know:
// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp switch pages, and Alt with a tab's
// access key shows that page.
#pragma once

#include <windows.h>

namespace platform::win32 {

class Win32Form;

// True when the message was such a key and has been handled.
bool HandlePageKey(Win32Form& form, const MSG& msg);

}  // namespace platform::win32
