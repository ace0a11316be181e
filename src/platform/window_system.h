// The window-system calls the bridge makes on its own and on other programs' windows.
// The names and meanings are those of user32; the Win32 backend forwards them, the
// in-memory backend keeps a tree of windows for tests.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using WindowHandle = std::uintptr_t;  // 0 is the null window
using MenuHandle = std::uintptr_t;    // 0 is the null menu
using ThreadId = std::uint32_t;
using ProcessId = std::uint32_t;  // 0: no such window

// Message numbers and constants as user32 defines them.
namespace msg {
inline constexpr unsigned kNull = 0x0000;           // WM_NULL
inline constexpr unsigned kSetText = 0x000C;        // WM_SETTEXT
inline constexpr unsigned kGetText = 0x000D;        // WM_GETTEXT
inline constexpr unsigned kGetTextLength = 0x000E;  // WM_GETTEXTLENGTH
inline constexpr unsigned kCommand = 0x0111;        // WM_COMMAND
inline constexpr unsigned kLButtonDown = 0x0201;    // WM_LBUTTONDOWN
inline constexpr unsigned kLButtonUp = 0x0202;      // WM_LBUTTONUP
inline constexpr unsigned kClose = 0x0010;          // WM_CLOSE
inline constexpr unsigned kTbButtonCount = 1048;    // TB_BUTTONCOUNT (WM_USER + 24)
inline constexpr std::uintptr_t kMkLButton = 1;     // MK_LBUTTON
}  // namespace msg

inline constexpr unsigned kGwHwndNext = 2;  // GW_HWNDNEXT
inline constexpr unsigned kGwHwndPrev = 3;  // GW_HWNDPREV
inline constexpr unsigned kGwChild = 5;     // GW_CHILD
inline constexpr int kSwShow = 5;           // SW_SHOW
inline constexpr int kSwRestore = 9;        // SW_RESTORE
inline constexpr unsigned kSwpNoSize = 0x0001;
inline constexpr unsigned kSwpNoMove = 0x0002;
inline constexpr unsigned kSwpNoActivate = 0x0010;
inline constexpr unsigned kSwpNoOwnerZOrder = 0x0200;
// Posted to the window's thread when that is another program's: the call does not wait.
inline constexpr unsigned kSwpAsyncWindowPos = 0x4000;
inline constexpr WindowHandle kHwndTop = 0;           // SetWindowPos: the top of the Z order
inline constexpr unsigned kSmtoNormal = 0x0000;       // SMTO_NORMAL
inline constexpr unsigned kSmtoAbortIfHung = 0x0002;  // SMTO_ABORTIFHUNG

class WindowSystem {
  public:
    virtual ~WindowSystem() = default;

    // Null pointers stand for "any class" / "any title".
    virtual WindowHandle FindWindowA(const char* className, const char* windowName) = 0;
    // parent 0: the top-level windows; childAfter 0: from the first child. Class names
    // match regardless of letter case; children are enumerated in Z order.
    virtual WindowHandle FindWindowExA(WindowHandle parent, WindowHandle childAfter,
                                       const char* className, const char* windowName) = 0;
    // Synchronous; a null window receives nothing and the answer is 0.
    virtual std::intptr_t SendMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                       std::intptr_t lParam) = 0;
    // Synchronous with a time limit: gives up after timeoutMs, and at once with
    // kSmtoAbortIfHung when the window's thread has stopped taking messages. True when the
    // window handled the message, its answer then in *answer (when not null); false when
    // it did not arrive in time or the window is null or gone. Backends whose windows
    // always answer may keep this plain send.
    virtual bool SendMessageTimeoutA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam, unsigned flags, unsigned timeoutMs,
                                     std::intptr_t* answer) {
        (void)flags;
        (void)timeoutMs;
        if (window == 0) return false;
        const std::intptr_t result = SendMessageA(window, message, wParam, lParam);
        if (answer != nullptr) *answer = result;
        return true;
    }
    virtual bool PostMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                              std::intptr_t lParam) = 0;
    virtual WindowHandle GetWindow(WindowHandle window, unsigned command) = 0;

    virtual MenuHandle GetMenu(WindowHandle window) = 0;
    virtual MenuHandle GetSubMenu(MenuHandle menu, int position) = 0;
    // 0xFFFFFFFF (-1) when there is no such item, it opens a submenu, or menu is null.
    virtual unsigned GetMenuItemID(MenuHandle menu, int position) = 0;

    virtual WindowHandle GetForegroundWindow() = 0;
    virtual bool SetForegroundWindow(WindowHandle window) = 0;
    virtual ThreadId GetWindowThreadProcessId(WindowHandle window) = 0;
    // The process that made the window (GetWindowThreadProcessId's other answer): with the
    // handle, what tells a program's window from that of the program started anew.
    virtual ProcessId GetWindowProcessId(WindowHandle window) = 0;
    virtual bool AttachThreadInput(ThreadId attach, ThreadId attachTo, bool attachOn) = 0;
    // Whether the handle still names a window: a handle kept from an earlier search is
    // checked by it instead of searching again.
    virtual bool IsWindow(WindowHandle window) = 0;
    // The window's title, as FindWindowA matches it; for another program's window read
    // without a message to its thread, so a hung program costs nothing. Empty for no window.
    virtual std::string GetWindowTextA(WindowHandle window) = 0;
    virtual bool IsIconic(WindowHandle window) = 0;
    virtual bool ShowWindow(WindowHandle window, int command) = 0;
    virtual bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx,
                              int cy, unsigned flags) = 0;
    virtual bool LockWindowUpdate(WindowHandle window) = 0;
};

}  // namespace platform
