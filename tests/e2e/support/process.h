// Starting and stopping the programs under test, as separate processes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Folder of the running test program (where the bridge and the simulators are built).
std::wstring BinDir();

class Process {
  public:
    Process() = default;
    // desktop: the name of the desktop to start it on; empty: this process's.
    Process(const std::wstring& exe, const std::vector<std::wstring>& args,
            const std::wstring& workDir = L"", const std::wstring& desktop = L"");
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();  // kills the process when it still runs

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD StartError() const { return startError_; }  // GetLastError of a failed start
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }
    // Waits for the end; false on time-out. exitCode gets the code.
    bool WaitExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
    bool Running();
    void Kill();

  private:
    PROCESS_INFORMATION info_{};
    DWORD startError_ = 0;
};

}  // namespace e2e
