// Helpers for the tests of the Win32 toolkit: the real toolkit installed as the
// program's, window geometry as Win32 reports it, and a watcher thread that answers
// the modal boxes the GUI thread opens.
#pragma once

// windows.h comes first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "platform/platform.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_toolkit.h"

namespace toolkit_test {

// The window's rectangle in its parent's client coordinates.
inline RECT RectInParent(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

inline std::wstring WindowTextOf(HWND hwnd) {
    wchar_t buffer[512] = {};
    GetWindowTextW(hwnd, buffer, 512);
    return buffer;
}

// A control's caption as shown, without its access-key marks.
inline std::wstring CaptionOf(HWND hwnd) {
    const std::wstring text = WindowTextOf(hwnd);
    std::wstring plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

inline std::wstring ClassOf(HWND hwnd) {
    wchar_t buffer[128] = {};
    GetClassNameW(hwnd, buffer, 128);
    return buffer;
}

inline HWND Hwnd(const platform::ui::Control* control) {
    return reinterpret_cast<HWND>(control->Handle());
}

// Saves what the screen shows of the window as a 24-bit BMP file; false on failure.
inline bool SaveScreenshot(HWND hwnd, const std::string& path) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as BMP files store it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((width * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + stride * height;
    bool ok = false;
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        ok = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
             std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
             std::fwrite(bits, stride * height, 1, out) == 1;
        std::fclose(out);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

// The colour the screen shows at a point of the window's client area.
inline COLORREF ScreenColorAt(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return color;
}

// Runs ProcessMessages until done() or the time is up; false on time-out.
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        platform::Gui().ProcessMessages();
        Sleep(5);
    }
    return true;
}

// Watches the GUI thread for dialog boxes (class #32770) and hands each to a handler
// on its own thread; the handler closes the box. Stops at destruction.
class DialogWatcher {
  public:
    using Handler = std::function<void(HWND box)>;
    explicit DialogWatcher(Handler handler)
        : guiThread_(GetCurrentThreadId()), handler_(std::move(handler)) {
        thread_ = std::thread([this] { Watch(); });
    }
    ~DialogWatcher() {
        stop_ = true;
        thread_.join();
    }
    int Seen() const { return seen_; }
    int MostOpenAtOnce() const { return mostOpen_; }

    // The texts of a box's static controls (its message), joined by newlines.
    static std::wstring StaticTexts(HWND box) {
        std::wstring all;
        EnumChildWindows(
            box,
            [](HWND child, LPARAM param) -> BOOL {
                auto& out = *reinterpret_cast<std::wstring*>(param);
                if (ClassOf(child) == L"Static") {
                    const std::wstring text = WindowTextOf(child);
                    if (!text.empty()) out += (out.empty() ? L"" : L"\n") + text;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&all));
        return all;
    }

  private:
    static std::vector<HWND> Dialogs(DWORD thread) {
        std::vector<HWND> found;
        EnumThreadWindows(
            thread,
            [](HWND hwnd, LPARAM param) -> BOOL {
                if (IsWindowVisible(hwnd) && ClassOf(hwnd) == L"#32770") {
                    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }
    void Watch() {
        std::vector<HWND> handled;
        while (!stop_) {
            const std::vector<HWND> open = Dialogs(guiThread_);
            mostOpen_ = std::max(mostOpen_.load(), static_cast<int>(open.size()));
            for (HWND box : open) {
                if (std::find(handled.begin(), handled.end(), box) != handled.end()) continue;
                handled.push_back(box);
                ++seen_;
                handler_(box);
            }
            Sleep(20);
        }
    }

    DWORD guiThread_;
    Handler handler_;
    std::atomic<bool> stop_{false};
    std::atomic<int> seen_{0};
    std::atomic<int> mostOpen_{0};
    std::thread thread_;
};

// The real toolkit and clock as the program's backends for one test.
class Win32ToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::Current();
        toolkit = std::make_unique<platform::win32::Win32Toolkit>();
        platform::Current().toolkit = toolkit.get();
        platform::Current().clock = &clock;
    }
    void TearDown() override {
        toolkit.reset();
        platform::Current() = saved_;
    }

    platform::win32::Win32Clock clock;
    std::unique_ptr<platform::win32::Win32Toolkit> toolkit;

  private:
    platform::Backends saved_;
};

// The bridge's main window made with all its controls and shown.
class MainWindowShown : public Win32ToolkitTest {
  protected:
    void SetUp() override {
        Win32ToolkitTest::SetUp();
        app::CreateMainWindowControls();
        w = &app::MainWindow();
        w->frmMain->Show();
        toolkit->ProcessMessages();
    }
    app::MainWindowControls* w = nullptr;
};

}  // namespace toolkit_test
