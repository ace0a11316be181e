// The system's open-file dialog and message box.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/ui.h"

namespace platform::win32 {

// The chosen file's full path (UTF-8), or nothing when cancelled.
std::optional<std::string> RunOpenFileDialog(HWND owner, const ui::FileDialogOptions& options);
// An OK box with an error or information icon; returns when it is closed.
void RunMessageBox(HWND owner, const std::string& text, const std::string& caption,
                   ui::MessageIcon icon);

}  // namespace platform::win32
