// The simulators started by the Windows benchmarks, from the folder the benchmark runs in.
#pragma once

#include <windows.h>

#include <string>

namespace bench {

// Starts a simulator from the bench's own folder and ends it with the object, so its scope decides
// how long the simulator runs. A failed start throws nothing, so Started() has to be asked. It
// tells only that the process was created; a bench can wait with WaitUntil for a sign that it is
// ready.
class SimProcess {
  public:
    SimProcess(const std::wstring& exeName, const std::wstring& arguments) {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring dir(self);
        dir.resize(dir.find_last_of(L"\\/") + 1);
        std::wstring command = L"\"" + dir + exeName + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // CreateProcessW may write into the command line, hence the string's own modifiable
        // buffer.
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            dir.c_str(), &startup, &info_)) {
            info_ = {};
        }
    }
    ~SimProcess() {
        if (!info_.hProcess) return;
        // TerminateProcess only begins the ending, so the wait, five seconds at most, lets the
        // process be gone before its handles are closed.
        TerminateProcess(info_.hProcess, 0);
        WaitForSingleObject(info_.hProcess, 5000);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    bool Started() const { return info_.hProcess != nullptr; }

  private:
    PROCESS_INFORMATION info_{};
};

// Polls until pred() holds, at most timeoutMs.
template <typename Pred>
bool WaitUntil(Pred pred, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!pred()) {
        if (GetTickCount64() > end) return false;
        Sleep(20);
    }
    return true;
}

}  // namespace bench
