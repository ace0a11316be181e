#include "platform/win32/win32_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

// "Description|pattern|..." as the dialog wants it: parts ended by zeros, and one
// more zero at the end.
std::wstring FilterText(const std::string& filter) {
    std::wstring text = Utf8ToUtf16(filter);
    for (wchar_t& c : text) {
        if (c == L'|') c = L'\0';
    }
    text.push_back(L'\0');
    text.push_back(L'\0');
    return text;
}

}  // namespace

std::optional<std::string> RunOpenFileDialog(HWND owner, const ui::FileDialogOptions& options) {
    // Room for long paths.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring initialName = Utf8ToUtf16(options.fileName);
    initialName.copy(file.data(), file.size() - 1);
    std::string ext = options.defaultExt;
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);  // the dialog wants "exe"
    const std::wstring defaultExt = Utf8ToUtf16(ext);
    const std::wstring filter =
        options.filter.empty() ? std::wstring() : FilterText(options.filter);
    const std::wstring initialDir = Utf8ToUtf16(options.initialDir);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = filter.empty() ? 0 : 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    ofn.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&ofn)) return std::nullopt;
    return Utf16ToUtf8(file.data());
}

namespace {

// The system puts a message box in the middle of the screen. A hook on this thread moves
// it over its owner as it is activated, before it is drawn, and unhooks itself.
thread_local HWND centreOver = nullptr;
thread_local HHOOK centreHook = nullptr;

// left/top of a rectangle of size so that its middle is the middle of over, kept inside
// area as far as it fits.
POINT CentredInside(const RECT& over, SIZE size, const RECT& area) {
    LONG x = (over.left + over.right - size.cx) / 2;
    LONG y = (over.top + over.bottom - size.cy) / 2;
    x = std::max(area.left, std::min(x, area.right - size.cx));
    y = std::max(area.top, std::min(y, area.bottom - size.cy));
    return {x, y};
}

LRESULT CALLBACK CentreOverOwner(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = centreHook;
    if (code == HCBT_ACTIVATE && centreOver != nullptr) {
        HWND box = reinterpret_cast<HWND>(wParam);
        RECT owner{}, self{};
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetWindowRect(centreOver, &owner) && GetWindowRect(box, &self) &&
            GetMonitorInfoW(MonitorFromWindow(centreOver, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const POINT at = CentredInside(owner, {self.right - self.left, self.bottom - self.top},
                                           monitor.rcWork);
            SetWindowPos(box, nullptr, at.x, at.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        centreOver = nullptr;
        UnhookWindowsHookEx(hook);
        centreHook = nullptr;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

UINT IconFlag(ui::MessageIcon icon) {
    switch (icon) {
        case ui::MessageIcon::kError:
            return MB_ICONERROR;
        case ui::MessageIcon::kWarning:
            return MB_ICONWARNING;
        case ui::MessageIcon::kInformation:
            break;
    }
    return MB_ICONINFORMATION;
}

}  // namespace

void RunMessageBox(HWND owner, const std::string& text, const std::string& caption,
                   ui::MessageIcon icon) {
    UINT flags = MB_OK | MB_SETFOREGROUND | IconFlag(icon);
    if (owner == nullptr) flags |= MB_TASKMODAL;
    if (owner != nullptr && centreHook == nullptr) {
        centreOver = owner;
        centreHook = SetWindowsHookExW(WH_CBT, CentreOverOwner, nullptr, GetCurrentThreadId());
    }
    MessageBoxW(owner, Utf8ToUtf16(text).c_str(), Utf8ToUtf16(caption).c_str(), flags);
    if (centreHook != nullptr) {  // never activated
        UnhookWindowsHookEx(centreHook);
        centreHook = nullptr;
        centreOver = nullptr;
    }
}

}  // namespace platform::win32
