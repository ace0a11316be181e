#include "e2e/support/bridge.h"

#include <shlobj.h>

#include "e2e/support/windows_probe.h"

namespace e2e {

Bridge::Bridge(const TempDir& dir, const std::wstring& desktop) {
    const std::wstring exe = dir.File(L"FldigiTorvel.exe");
    if (GetFileAttributesW(exe.c_str()) == INVALID_FILE_ATTRIBUTES)
        dir.CopyProgram(L"FldigiTorvel.exe");
    process_ = Process(exe, {}, dir.Path(), desktop);
}

HWND Bridge::WaitMainWindow(DWORD timeoutMs) {
    WaitFor(
        [&] {
            window_ = FindTopLevel(process_.Id(), L"", kBridgeTitle);
            return window_ != nullptr && IsWindowVisible(window_);
        },
        timeoutMs);
    return window_ && IsWindowVisible(window_) ? window_ : nullptr;
}

HWND Bridge::Control(const std::wstring& className, const std::wstring& caption) const {
    return FindDescendant(window_, className, caption);
}

HWND Bridge::PathEdit(int index) const {
    int seen = 0;
    for (HWND edit : DescendantsOfClass(window_, L"Edit")) {
        if (GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE) continue;
        if (seen++ == index) return edit;
    }
    return nullptr;
}

HWND Bridge::Panel() const {
    const std::vector<HWND> panels = DescendantsOfClass(window_, L"RICHEDIT50W");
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
