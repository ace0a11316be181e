/*
 * Carries out window requests by calling user32, translating integer handles to HWND and HMENU and
 * BOOL results to bool. The methods share no state, so each answer describes the system at the
 * moment of the call. FindWindowExA does more than forward: in one case it walks the siblings
 * itself with the matching helpers. The leading :: is essential, since many methods bear the name
 * of the function they call and would otherwise call themselves.
 */
#include "platform/win32/win32_window_system.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace platform::win32 {

namespace {

// A walk over siblings ends on a null handle; this bounds it should the Z order keep
// changing under it.
constexpr int kMaxSiblings = 100000;

HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle Handle(HWND window) { return reinterpret_cast<WindowHandle>(window); }
HMENU Hmenu(MenuHandle menu) { return reinterpret_cast<HMENU>(menu); }

// A null class name matches any window. The comparison ignores case, and a window whose class
// cannot be read, such as one already destroyed, does not match.
bool ClassMatches(HWND window, const char* className) {
    if (className == nullptr) return true;
    // Room for the longest class name Windows allows, 256 characters, and its terminator.
    char buffer[257];
    if (::GetClassNameA(window, buffer, sizeof buffer) == 0) return false;
    return ::lstrcmpiA(buffer, className) == 0;
}

// The window's own text, as FindWindow compares it: no message is sent to the window.
bool TitleMatches(HWND window, const std::wstring* title) {
    if (title == nullptr) return true;
    const int length = ::GetWindowTextLengthW(window);
    // One more than the length leaves room for the terminator: a title of 4 characters gets a
    // buffer of 5. The title may change between the two calls, so the count actually copied sets
    // the final size.
    std::wstring text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
    const int copied = ::InternalGetWindowText(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return ::lstrcmpiW(text.c_str(), title->c_str()) == 0;
}

std::wstring AnsiToWide(const char* text) {
    // With -1 as the input length the count includes the terminator, so "abc" gives 4 and the last
    // resize cuts the string to 3.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

}  // namespace

WindowHandle Win32WindowSystem::FindWindowA(const char* className, const char* windowName) {
    return Handle(::FindWindowA(className, windowName));
}

WindowHandle Win32WindowSystem::FindWindowExA(WindowHandle parent, WindowHandle childAfter,
                                              const char* className, const char* windowName) {
    // From the first child, or after a child of the searched class, user32's own search
    // serves: one request for the whole list. Wine's cannot start after a child of another
    // class (it finds nothing then), so that case is walked here, child by child.
    if (childAfter == 0 || ClassMatches(Hwnd(childAfter), className)) {
        return Handle(::FindWindowExA(Hwnd(parent), Hwnd(childAfter), className, windowName));
    }
    // A zero parent stands for the desktop, whose children are the top-level windows. The real
    // handle is needed for the comparison with GetAncestor below.
    const HWND parentWindow = parent ? Hwnd(parent) : ::GetDesktopWindow();
    HWND child;
    if (childAfter == 0) {
        child = ::GetWindow(parentWindow, GW_CHILD);
    } else {
        // As in user32: a child-after that is not a child of the parent finds nothing.
        if (::GetAncestor(Hwnd(childAfter), GA_PARENT) != parentWindow) return 0;
        // The search starts behind childAfter, so a caller can pass in each result to get the next
        // match.
        child = ::GetWindow(Hwnd(childAfter), GW_HWNDNEXT);
    }
    std::wstring title;
    // Converted once before the walk rather than for each sibling. A null windowName is passed on
    // as a null title, which matches any window.
    if (windowName) title = AnsiToWide(windowName);
    for (int i = 0; child != nullptr && i < kMaxSiblings; ++i) {
        if (ClassMatches(child, className) && TitleMatches(child, windowName ? &title : nullptr)) {
            return Handle(child);
        }
        child = ::GetWindow(child, GW_HWNDNEXT);
    }
    return 0;
}

std::intptr_t Win32WindowSystem::SendMessageA(WindowHandle window, unsigned message,
                                              std::uintptr_t wParam, std::intptr_t lParam) {
    if (window == 0) return 0;  // user32 would fail it too; nothing is delivered
    // For a window of another thread this blocks until that thread has handled the message, with
    // no time limit.
    return ::SendMessageA(Hwnd(window), message, wParam, lParam);
}

bool Win32WindowSystem::SendMessageTimeoutA(WindowHandle window, unsigned message,
                                            std::uintptr_t wParam, std::intptr_t lParam,
                                            unsigned flags, unsigned timeoutMs,
                                            std::intptr_t* answer) {
    if (window == 0) return false;
    DWORD_PTR result = 0;
    const LRESULT handled =
        ::SendMessageTimeoutA(Hwnd(window), message, wParam, lParam, flags, timeoutMs, &result);
    // Zero means failure or a timeout, and *answer is then left untouched. A window that itself
    // answers 0 still gives true, with 0 in *answer.
    if (handled == 0) return false;
    if (answer != nullptr) *answer = static_cast<std::intptr_t>(result);
    return true;
}

bool Win32WindowSystem::PostMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    // True means only that the message was queued, not that it was handled. A zero window is not
    // stopped here as in the sends above: user32 then posts to the calling thread's own queue.
    return ::PostMessageA(Hwnd(window), message, wParam, lParam) != FALSE;
}

WindowHandle Win32WindowSystem::GetWindow(WindowHandle window, unsigned command) {
    return Handle(::GetWindow(Hwnd(window), command));
}

MenuHandle Win32WindowSystem::GetMenu(WindowHandle window) {
    return reinterpret_cast<MenuHandle>(::GetMenu(Hwnd(window)));
}

MenuHandle Win32WindowSystem::GetSubMenu(MenuHandle menu, int position) {
    // Positions count from zero. The result is 0 when the item there opens no submenu.
    return reinterpret_cast<MenuHandle>(::GetSubMenu(Hmenu(menu), position));
}

unsigned Win32WindowSystem::GetMenuItemID(MenuHandle menu, int position) {
    // An item that opens a submenu has no command identifier and gives 0xFFFFFFFF, as does a
    // position that does not exist.
    return ::GetMenuItemID(Hmenu(menu), position);
}

// Can be 0 for a moment while activation passes from one window to another.
WindowHandle Win32WindowSystem::GetForegroundWindow() { return Handle(::GetForegroundWindow()); }

bool Win32WindowSystem::SetForegroundWindow(WindowHandle window) {
    // Windows limits which processes may take the foreground, so false is an ordinary outcome.
    return ::SetForegroundWindow(Hwnd(window)) != FALSE;
}

ThreadId Win32WindowSystem::GetWindowThreadProcessId(WindowHandle window) {
    return ::GetWindowThreadProcessId(Hwnd(window), nullptr);
}

ProcessId Win32WindowSystem::GetWindowProcessId(WindowHandle window) {
    DWORD process = 0;
    // Success is judged by the returned thread identifier, which is 0 for an invalid window.
    if (::GetWindowThreadProcessId(Hwnd(window), &process) == 0) return 0;
    return process;
}

bool Win32WindowSystem::AttachThreadInput(ThreadId attach, ThreadId attachTo, bool attachOn) {
    // While attached, the two threads share input state such as the focus. A second call with
    // attachOn false separates them again.
    return ::AttachThreadInput(attach, attachTo, attachOn ? TRUE : FALSE) != FALSE;
}

bool Win32WindowSystem::IsWindow(WindowHandle window) { return ::IsWindow(Hwnd(window)) != FALSE; }

std::string Win32WindowSystem::GetWindowTextA(WindowHandle window) {
    // Holds at most 255 bytes and the terminator, so a longer title is cut. A failed call gives an
    // empty string.
    char title[256] = {};
    const int length = ::GetWindowTextA(Hwnd(window), title, sizeof title);
    return std::string(title, static_cast<std::size_t>(std::max(length, 0)));
}

bool Win32WindowSystem::IsIconic(WindowHandle window) { return ::IsIconic(Hwnd(window)) != FALSE; }

bool Win32WindowSystem::ShowWindow(WindowHandle window, int command) {
    // The result tells whether the window was visible before the call, not whether the call
    // succeeded.
    return ::ShowWindow(Hwnd(window), command) != FALSE;
}

bool Win32WindowSystem::SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y,
                                     int cx, int cy, unsigned flags) {
    // insertAfter may also be one of the special values such as HWND_TOPMOST, which the cast
    // passes through unchanged.
    return ::SetWindowPos(Hwnd(window), Hwnd(insertAfter), x, y, cx, cy, flags) != FALSE;
}

bool Win32WindowSystem::LockWindowUpdate(WindowHandle window) {
    // Only one window can be locked at a time, and a zero window releases the lock.
    return ::LockWindowUpdate(Hwnd(window)) != FALSE;
}

}  // namespace platform::win32
