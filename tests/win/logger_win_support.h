// Support for the logger and companion tests under Wine: the program's Win32 backends with
// a message pump of the tests' own instead of the widget toolkit, and the simulators
// started as separate processes from the folder of the test program.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../stub_toolkit.h"
#include "platform/platform.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_text_encoding.h"
#include "platform/win32/win32_window_system.h"

namespace win_support {

inline std::wstring Utf8ToWide(const std::string& text, UINT codePage = CP_UTF8) {
    if (text.empty()) return {};
    const int n =
        ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

inline std::string WideToBytes(const std::wstring& text, UINT codePage = CP_UTF8, DWORD flags = 0) {
    if (text.empty()) return {};
    const int n = ::WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), out.data(),
                          n, nullptr, nullptr);
    return out;
}

// Only what Delay and the wait for a window use: the thread's message pump.
class PumpToolkit : public testing_support::StubToolkit {
  public:
    void ProcessMessages() override {
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
};

class Win32Backends {
  public:
    platform::win32::Win32WindowSystem windows;
    platform::win32::Win32Shell shell;
    platform::win32::Win32TextEncoding text;
    platform::win32::Win32Clock clock;
    PumpToolkit toolkit;

    Win32Backends() : saved_(platform::Current()) {
        platform::Backends& b = platform::Current();
        b.windows = &windows;
        b.shell = &shell;
        b.text = &text;
        b.clock = &clock;
        b.toolkit = &toolkit;
    }
    ~Win32Backends() { platform::Current() = saved_; }
    Win32Backends(const Win32Backends&) = delete;
    Win32Backends& operator=(const Win32Backends&) = delete;

  private:
    platform::Backends saved_;
};

inline std::wstring ExecutableFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

inline std::string ExecutablePathAnsi() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// Polls until found or the time is up; gives the window or null.
template <typename Find>
HWND WaitFor(Find find, int timeoutMs = 15000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (HWND h = find()) return h;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

// A program beside the tests, started with arguments and ended with the object.
class ChildProcess {
  public:
    ChildProcess(const std::wstring& exeName, const std::wstring& arguments) {
        const std::wstring exe = ExecutableFolder() + exeName;
        std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &si, &info_)) {
            ::CloseHandle(info_.hThread);
            started_ = true;
            ::WaitForInputIdle(info_.hProcess, 10000);
        }
    }
    ~ChildProcess() {
        if (!started_) return;
        if (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(info_.hProcess, 0);
            ::WaitForSingleObject(info_.hProcess, 10000);
        }
        ::CloseHandle(info_.hProcess);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return started_; }
    DWORD Id() const { return started_ ? info_.dwProcessId : 0; }
    // The process's top-level window of that class (or title), once it shows one.
    HWND WaitForWindow(const wchar_t* className, const wchar_t* title = nullptr,
                       int timeoutMs = 15000) const {
        const DWORD id = Id();
        return WaitFor(
            [&]() -> HWND {
                HWND h = nullptr;
                while ((h = ::FindWindowExW(nullptr, h, className, title)) != nullptr) {
                    DWORD owner = 0;
                    ::GetWindowThreadProcessId(h, &owner);
                    if (owner == id) return h;
                }
                return nullptr;
            },
            timeoutMs);
    }

  private:
    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

// The whole text of a window of any process, as its bytes in the ANSI code page.
inline std::string WindowTextAnsi(HWND window) {
    const LRESULT length = ::SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied =
        ::SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

}  // namespace win_support
