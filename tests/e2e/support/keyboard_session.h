// Real keyboard input for a program under test: its own Wine virtual desktop, which
// activates and focuses windows as a window manager would (a bare X server never
// activates one), keys sent through the window system, and the screen's DPI.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace e2e {

// A virtual desktop of 1280 x 1024 for this thread and for the programs started on it.
class KeyboardDesktop {
  public:
    KeyboardDesktop();
    ~KeyboardDesktop();
    KeyboardDesktop(const KeyboardDesktop&) = delete;
    KeyboardDesktop& operator=(const KeyboardDesktop&) = delete;
    bool Ready() const { return desktop_ != nullptr; }
    static const wchar_t* Name() { return L"BridgeKeys"; }

  private:
    HDESK desktop_ = nullptr;
    HDESK previous_ = nullptr;
};

// The screen's DPI for the programs started while it lives (Wine reads it at start);
// the old setting comes back afterwards.
class ScreenDpiSetting {
  public:
    explicit ScreenDpiSetting(DWORD dpi);
    ~ScreenDpiSetting();
    ScreenDpiSetting(const ScreenDpiSetting&) = delete;
    ScreenDpiSetting& operator=(const ScreenDpiSetting&) = delete;

  private:
    std::optional<DWORD> old_;
};

// Brings the window to the front and waits until it is the foreground window.
bool Activate(HWND window);
// Presses the keys in order and releases them in reverse (a chord such as
// {VK_CONTROL, VK_TAB}), then gives the program time to handle them.
void PressKeys(std::initializer_list<WORD> keys);
// A left click of the mouse in the middle of the window, as the operator's hand makes it:
// the window's program is activated and the control under the pointer takes the focus.
void ClickWithMouse(HWND window);
// The window with the keyboard focus in the thread that owns window.
HWND FocusOf(HWND window);
// The whole screen as a 24-bit BMP file.
bool SaveScreen(const std::wstring& path);

}  // namespace e2e
