/*
 * Owns a child process through its two handles. The constructor starts it, and Kill ends it and
 * closes the handles; the destructor and move assignment both go through Kill. A zeroed info_
 * means nothing is held, which is the state after a failed start, a move away or a Kill.
 */
#include "e2e/support/process.h"

#include <utility>

namespace e2e {

namespace {

std::wstring Quote(const std::wstring& arg) {
    // An empty argument needs quotes too, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    for (wchar_t c : arg) {
        if (c == L'"') out += L'\\';
        out += c;
    }
    return out + L"\"";
}

}  // namespace

std::wstring BinDir() {
    wchar_t path[MAX_PATH * 4];
    DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    std::wstring s(path, n);
    return s.substr(0, s.find_last_of(L"\\/"));
}

Process::Process(const std::wstring& exe, const std::vector<std::wstring>& args,
                 const std::wstring& workDir, const std::wstring& desktop) {
    std::wstring command = Quote(exe);
    for (const auto& a : args) command += L" " + Quote(a);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // lpDesktop takes a writable string, hence the copy; left null, the child gets this process's
    // desktop.
    std::wstring desktopName = desktop;
    if (!desktopName.empty()) startup.lpDesktop = desktopName.data();
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workDir.empty() ? nullptr : workDir.c_str(), &startup, &info_)) {
        // Read at once, before another call can replace the error.
        startError_ = GetLastError();
        info_ = {};
    }
}

Process::Process(Process&& other) noexcept
    : info_(std::exchange(other.info_, {})), startError_(other.startError_) {}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        // Ends the process held so far, whose handles would otherwise be lost.
        Kill();
        info_ = std::exchange(other.info_, {});
        startError_ = other.startError_;
    }
    return *this;
}

Process::~Process() { Kill(); }

bool Process::WaitExit(DWORD timeoutMs, DWORD* exitCode) {
    if (!Started()) return false;
    // The handle stays open after the exit, so the code can still be read until Kill.
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    if (exitCode) GetExitCodeProcess(info_.hProcess, exitCode);
    return true;
}

bool Process::Running() {
    return Started() && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

void Process::Kill() {
    if (!Started()) return;
    if (Running()) {
        TerminateProcess(info_.hProcess, 1);
        // Termination is asynchronous; wait so that the process has normally gone when Kill
        // returns.
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
    info_ = {};
}

}  // namespace e2e
