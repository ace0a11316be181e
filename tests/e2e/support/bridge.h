// The bridge program under test: started in its own folder, its window and controls
// found from outside.
#pragma once

#include <windows.h>

#include <string>

#include "e2e/support/process.h"
#include "e2e/support/temp_dir.h"

namespace e2e {

inline constexpr wchar_t kBridgeTitle[] = L"Fldigi-->Torvel v1.1.3.3";

class Bridge {
  public:
    // Copies FldigiTorvel.exe into dir (once) and starts it there, on the named desktop
    // (empty: this process's).
    explicit Bridge(const TempDir& dir, const std::wstring& desktop = L"");
    Process& Proc() { return process_; }
    // The main window once it is visible, or null after timeoutMs.
    HWND WaitMainWindow(DWORD timeoutMs = 15000);
    HWND Window() const { return window_; }

    HWND Control(const std::wstring& className, const std::wstring& caption) const;
    HWND PathEdit(int index) const;  // 0: Fldigi path, 1: MRP40 path
    HWND Panel() const;              // the receive panel
    // Closes the window as the operator would and waits for the process to end.
    bool CloseAndWait(DWORD timeoutMs = 10000, DWORD* exitCode = nullptr);

  private:
    Process process_;
    HWND window_ = nullptr;
};

// The user's profile folder as the shell gives it (the Wine prefix's user folder).
std::wstring ProfileFolder();

}  // namespace e2e
