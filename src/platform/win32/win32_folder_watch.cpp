#include "platform/win32/win32_folder_watch.h"

#include "platform/dispatch.h"
#include "platform/win32/win32_message_window.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kWatchWindowClass[] = L"BridgeFolderWatch";
constexpr UINT kWakeMessage = WM_APP + 0x51;

}  // namespace

Win32FolderWatch::Win32FolderWatch() {
    // Without its window or its event nothing is ever watched, and the tick does it all.
    window_ = CreateMessageWindow(kWatchWindowClass, &WindowProc, this);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

Win32FolderWatch::~Win32FolderWatch() {
    Stop();
    if (window_ != nullptr) DestroyWindow(window_);
    if (stop_ != nullptr) CloseHandle(stop_);
}

bool Win32FolderWatch::Watch(const std::string& folder, std::function<void()> onChange) {
    Stop();
    if (window_ == nullptr || stop_ == nullptr) return false;
    const std::wstring path = Utf8ToUtf16(folder);
    const HANDLE change = FindFirstChangeNotificationW(
        path.c_str(), FALSE, FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    if (change == INVALID_HANDLE_VALUE) return false;
    onChange_ = std::move(onChange);
    ResetEvent(stop_);
    posted_ = false;
    watching_ = true;
    waiter_ = std::thread([this, change, path] { Wait(change, path); });
    return true;
}

void Win32FolderWatch::Stop() {
    if (!waiter_.joinable()) return;
    SetEvent(stop_);
    waiter_.join();
    watching_ = false;
}

// Blocks in the system until the folder changes or the watch stops: no wake-up while idle.
// A wake comes once the folder has been quiet for kQuietMs after a change: QSOs logged one
// right behind the other (a burst, an entry made at machine speed behind Fldigi's save) are
// one wake after the last of them, so that the bridge's clearing of Fldigi's log fields
// after a save does not fall into the next entry while it is being made.
void Win32FolderWatch::Wait(HANDLE change, const std::wstring& folder) {
    constexpr DWORD kQuietMs = 150;
    const HANDLE handles[] = {stop_, change};
    DWORD wait = INFINITE;  // until a change; then until the folder is quiet
    for (;;) {
        const DWORD which = WaitForMultipleObjects(2, handles, FALSE, wait);
        if (which == WAIT_TIMEOUT) {
            if (!posted_.exchange(true)) PostMessageW(window_, kWakeMessage, 0, 0);
            wait = INFINITE;
            continue;
        }
        if (which != WAIT_OBJECT_0 + 1) break;
        // A folder that went away signals for good: the tick sets a new watch when it is
        // back.
        if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) break;
        if (!FindNextChangeNotification(change)) break;
        wait = kQuietMs;
    }
    FindCloseChangeNotification(change);
    watching_ = false;
}

LRESULT CALLBACK Win32FolderWatch::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    auto* self = static_cast<Win32FolderWatch*>(MessageWindowOwner(hwnd, message, lParam));
    if (message == kWakeMessage && self != nullptr) {
        // Cleared first: a change made while the wake runs brings another.
        self->posted_ = false;
        // A copy: the wake may set a new watch, and with it a new onChange_.
        const std::function<void()> wake = self->onChange_;
        ui::Dispatch(wake);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::win32
