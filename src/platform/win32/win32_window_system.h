// The window system of user32. Every call is forwarded, except FindWindowExA: Wine's finds
// nothing when the child-after is of another class than the one asked for, so the search
// walks the children itself, as user32 on Windows does.
#pragma once

#include "platform/window_system.h"

namespace platform::win32 {

class Win32WindowSystem : public WindowSystem {
  public:
    WindowHandle FindWindowA(const char* className, const char* windowName) override;
    WindowHandle FindWindowExA(WindowHandle parent, WindowHandle childAfter, const char* className,
                               const char* windowName) override;
    std::intptr_t SendMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;
    bool SendMessageTimeoutA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam, unsigned flags, unsigned timeoutMs,
                             std::intptr_t* answer) override;
    bool PostMessageA(WindowHandle window, unsigned message, std::uintptr_t wParam,
                      std::intptr_t lParam) override;
    WindowHandle GetWindow(WindowHandle window, unsigned command) override;
    MenuHandle GetMenu(WindowHandle window) override;
    MenuHandle GetSubMenu(MenuHandle menu, int position) override;
    unsigned GetMenuItemID(MenuHandle menu, int position) override;
    WindowHandle GetForegroundWindow() override;
    bool SetForegroundWindow(WindowHandle window) override;
    ThreadId GetWindowThreadProcessId(WindowHandle window) override;
    ProcessId GetWindowProcessId(WindowHandle window) override;
    bool AttachThreadInput(ThreadId attach, ThreadId attachTo, bool attachOn) override;
    bool IsWindow(WindowHandle window) override;
    std::string GetWindowTextA(WindowHandle window) override;
    bool IsIconic(WindowHandle window) override;
    bool ShowWindow(WindowHandle window, int command) override;
    bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx, int cy,
                      unsigned flags) override;
    bool LockWindowUpdate(WindowHandle window) override;
};

}  // namespace platform::win32
