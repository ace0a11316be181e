#include "e2e/support/bridge.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdio>

#include "e2e/support/windows_probe.h"
#include "platform/win32/win32_toolkit.h"

namespace e2e {

Bridge::Bridge(const TempDir& dir, const std::wstring& desktop) {
    const std::wstring exe = dir.File(L"FldigiTorvel.exe");
    if (GetFileAttributesW(exe.c_str()) == INVALID_FILE_ATTRIBUTES)
        dir.CopyProgram(L"FldigiTorvel.exe");
    process_ = Process(exe, {}, dir.Path(), desktop);
}

namespace {

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

// What became of a bridge whose window did not show: not started, ended (with its code),
// or running; and every top-level window of it or titled like it, whichever process owns
// them (another bridge would keep this one from starting).
void ReportMissingWindow(Process& process) {
    std::string report = "the bridge's window did not show: ";
    DWORD code = 0;
    if (!process.Started())
        report += "not started, error " + std::to_string(process.StartError());
    else if (process.WaitExit(0, &code))
        report += "ended with exit code " + std::to_string(code);
    else
        report += "still running";
    std::vector<HWND> windows;
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        const std::wstring title = TextOf(window);
        if (pid != process.Id() && title != kBridgeTitle) continue;
        report += "\n  window of process " + std::to_string(pid) + ": " + Utf8(ClassOf(window)) +
                  " \"" + Utf8(title) + "\"" + (IsWindowVisible(window) ? " visible" : " hidden");
    }
    std::fprintf(stderr, "%s\n", report.c_str());
}

}  // namespace

HWND Bridge::WaitMainWindow(DWORD timeoutMs) {
    WaitFor(
        [&] {
            // By its class too: the bridge's message boxes carry the window's title.
            window_ = FindTopLevel(process_.Id(), platform::win32::kFormClass, kBridgeTitle);
            return window_ != nullptr && IsWindowVisible(window_);
        },
        timeoutMs);
    if (window_ && IsWindowVisible(window_)) return window_;
    ReportMissingWindow(process_);
    return nullptr;
}

HWND Bridge::Control(const std::wstring& className, const std::wstring& caption) const {
    return FindDescendant(window_, className, caption);
}

HWND Bridge::PathEdit(int index) const {
    std::vector<HWND> edits;
    for (HWND edit : DescendantsOfClass(window_, L"Edit")) {
        if (!(GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE)) edits.push_back(edit);
    }
    // In the order they were made, whichever page is in front.
    std::sort(edits.begin(), edits.end(),
              [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
    return index < static_cast<int>(edits.size()) ? edits[static_cast<std::size_t>(index)]
                                                  : nullptr;
}

HWND Bridge::Panel() const {
    const std::vector<HWND> panels = DescendantsOfClass(window_, L"BridgeRxPanel");
    return panels.empty() ? nullptr : panels.front();
}

bool Bridge::CloseAndWait(DWORD timeoutMs, DWORD* exitCode) {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    return process_.WaitExit(timeoutMs, exitCode);
}

std::wstring ProfileFolder() {
    wchar_t path[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, path, CSIDL_PROFILE, TRUE);
    return path;
}

}  // namespace e2e
