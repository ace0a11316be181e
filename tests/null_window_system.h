// A window system with no windows, for test doubles: every call answers as a call on the
// null window does (no handle, no menu, no thread, 0 from messages, false from every
// action, 0xFFFFFFFF from GetMenuItemID). A double derives from it and overrides only
// the calls it watches.
#pragma once

#include "platform/window_system.h"

namespace testing_support {

class NullWindowSystem : public platform::WindowSystem {
  public:
    platform::WindowHandle FindWindowA(const char*, const char*) override { return 0; }
    platform::WindowHandle FindWindowExA(platform::WindowHandle, platform::WindowHandle,
                                         const char*, const char*) override {
        return 0;
    }
    std::intptr_t SendMessageA(platform::WindowHandle, unsigned, std::uintptr_t,
                               std::intptr_t) override {
        return 0;
    }
    bool PostMessageA(platform::WindowHandle, unsigned, std::uintptr_t, std::intptr_t) override {
        return false;
    }
    platform::WindowHandle GetWindow(platform::WindowHandle, unsigned) override { return 0; }
    platform::MenuHandle GetMenu(platform::WindowHandle) override { return 0; }
    platform::MenuHandle GetSubMenu(platform::MenuHandle, int) override { return 0; }
    unsigned GetMenuItemID(platform::MenuHandle, int) override { return 0xFFFFFFFFu; }
    platform::WindowHandle GetForegroundWindow() override { return 0; }
    bool SetForegroundWindow(platform::WindowHandle) override { return false; }
    platform::ThreadId GetWindowThreadProcessId(platform::WindowHandle) override { return 0; }
    platform::ProcessId GetWindowProcessId(platform::WindowHandle) override { return 0; }
    bool AttachThreadInput(platform::ThreadId, platform::ThreadId, bool) override { return false; }
    bool IsWindow(platform::WindowHandle) override { return false; }
    std::string GetWindowTextA(platform::WindowHandle) override { return {}; }
    bool IsIconic(platform::WindowHandle) override { return false; }
    bool ShowWindow(platform::WindowHandle, int) override { return false; }
    bool SetWindowPos(platform::WindowHandle, platform::WindowHandle, int, int, int, int,
                      unsigned) override {
        return false;
    }
    bool LockWindowUpdate(platform::WindowHandle) override { return false; }
};

}  // namespace testing_support
