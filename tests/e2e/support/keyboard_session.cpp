/*
 * Prepares a desktop and screen DPI for the programs under test, then sends them real input.
 * KeyboardDesktop moves the calling thread to a new desktop and back; ScreenDpiSetting changes a
 * registry value and puts it back. Keys from PressKeys go to whatever has the focus, not to a
 * given window, so call Activate or ClickWithMouse first; FocusOf tells where they would land.
 */
#include "e2e/support/keyboard_session.h"

#include <algorithm>
#include <vector>

#include "e2e/support/windows_probe.h"

namespace e2e {

namespace {

constexpr wchar_t kDesktopsKey[] = L"Software\\Wine\\Explorer\\Desktops";
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

}  // namespace

KeyboardDesktop::KeyboardDesktop() {
    const wchar_t size[] = L"1280x1024";
    // Written before the desktop is created, because Wine looks the size up at that point. The
    // byte count includes the closing null, as REG_SZ requires.
    RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopsKey, Name(), REG_SZ, size, sizeof size);
    previous_ = GetThreadDesktop(GetCurrentThreadId());
    desktop_ = CreateDesktopW(Name(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    // A thread that already has windows or hooks cannot change desktop, so construct this before
    // making any. On failure Ready() is false.
    if (desktop_ != nullptr && !SetThreadDesktop(desktop_)) {
        CloseDesktop(desktop_);
        desktop_ = nullptr;
    }
}

KeyboardDesktop::~KeyboardDesktop() {
    if (desktop_ == nullptr) return;
    // Switch back first: a desktop that a thread of this process still uses cannot be closed.
    SetThreadDesktop(previous_);
    CloseDesktop(desktop_);
}

ScreenDpiSetting::ScreenDpiSetting(DWORD dpi) {
    DWORD value = 0, size = sizeof value;
    // Without a DWORD value there, old_ stays empty, which tells the destructor to delete the
    // value instead of restoring it.
    if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", RRF_RT_REG_DWORD, nullptr,
                     &value, &size) == ERROR_SUCCESS) {
        old_ = value;
    }
    RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &dpi, sizeof dpi);
}

ScreenDpiSetting::~ScreenDpiSetting() {
    if (old_) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &*old_,
                        sizeof *old_);
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels");
    }
}

bool Activate(HWND window) {
    return WaitFor(
        [&] {
            // The system may ignore or delay a request for the foreground, so each poll checks
            // first and then asks again.
            if (GetForegroundWindow() == window) return true;
            SetForegroundWindow(window);
            return false;
        },
        5000, 50);
}

void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        inputs.push_back(in);
    }
    // Walks the list backwards: VK_CONTROL, VK_TAB becomes Control down, Tab down, Tab up, Control
    // up.
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = *--it;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Sleep(150);
}

void ClickWithMouse(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    // Absolute mouse positions count 0 to 65535 across the screen.
    const auto scaled = [](LONG at, int extent) {
        // Rounded so that the last pixel reaches the end of the range: on a width of 1280, 640
        // gives 32793 and 1279 gives 65535. The max prevents a division by zero.
        return static_cast<LONG>((at * 65535 + extent / 2) / std::max(extent - 1, 1));
    };
    INPUT in[3]{};
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = scaled((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN));
        i.mi.dy = scaled((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN));
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, in, sizeof(INPUT));
    Sleep(150);
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

bool SaveScreen(const std::wstring& path) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // A positive height stores the rows bottom-up, as a BMP file holds them, so the bits can be
    // written out unchanged.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // GDI may batch drawing; the copy must be finished before bits is read directly.
    GdiFlush();
    // Rows are padded to a multiple of 4 bytes: a width of 1281 needs 3843 and takes 3844.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    file.bfSize = file.bfOffBits + imageSize;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(static_cast<const char*>(bits), imageSize);
    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return WriteFileBytes(path, bytes);
}

}  // namespace e2e
