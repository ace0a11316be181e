// The simulated companions, driven from the test: the Fldigi simulator through its
// control port, Torvel's new-QSO window read from outside.
#pragma once

#include <windows.h>

#include <string>

#include "e2e/support/process.h"
#include "e2e/support/temp_dir.h"

namespace e2e {

// The Win32 backends of the bridge's own modules, installed in the test process so the
// test can use the bridge's walks and its XML-RPC client on the simulators.
void InstallWin32Backends();

// Talks to fldigi-sim's always-healthy control port.
class FldigiSimControl {
  public:
    explicit FldigiSimControl(int controlPort = 7363);
    std::string Call(const std::string& method, const std::string& argument = "");
    bool Answers();
    bool WaitAnswering(DWORD timeoutMs);

  private:
    std::string url_;
};

// torvel-sim, started with the QSOs it saves going into TorvelSimLog(dir).
Process StartTorvelSim(const TempDir& dir);
std::wstring TorvelSimLog(const TempDir& dir);
// The new-QSO window of that torvel-sim once it shows, or null after 10 s.
HWND WaitNewQsoWindow(const Process& torvel);

// The field of Torvel's new-QSO window at that class and position (from 1) under the
// field panel, its whole text (ANSI bytes).
std::string TorvelField(const char* className, int position);

// Types the text into that field of Torvel's new-QSO window, as the operator does.
void SetTorvelField(const char* className, int position, const std::string& ansiText);

// Ends every process that owns a top-level window of that class or title.
void CloseWindowsOf(const std::wstring& className, const std::wstring& title);

// Ends the decoders an earlier run left: every Fldigi (by its window class) and MRP40 (by
// its title), so that a run's bridge finds only the ones the run starts.
void CloseDecoderWindows();

}  // namespace e2e
