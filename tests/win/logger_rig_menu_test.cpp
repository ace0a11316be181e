// LoggerRigMenuOn/Off against a window of this process. Wine keeps menus inside the
// process that made them: GetSubMenu on another process's menu gives NULL under Wine
// (not under Windows), so the menu walk cannot be tried against the simulator.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "logger/logger_commands.h"
#include "logger_win_support.h"

namespace {

constexpr UINT kRigOffId = 0x0BC4;
constexpr UINT kRigOnId = 0x0BC5;

std::vector<WPARAM> commands;

LRESULT CALLBACK RecordCommands(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) commands.push_back(w);
    return ::DefWindowProcW(h, m, w, l);
}

// The menu bar's second entry -> its first item's submenu -> that one's eighth item's
// submenu, holding the rig items at positions 1 (off) and 2 (on).
HMENU RigMenuBar() {
    HMENU rig = ::CreatePopupMenu();
    ::AppendMenuW(rig, MF_STRING, 0x0BC3, L"Rig settings");
    ::AppendMenuW(rig, MF_STRING, kRigOffId, L"Rig off");
    ::AppendMenuW(rig, MF_STRING, kRigOnId, L"Rig on");
    HMENU settings = ::CreatePopupMenu();
    for (UINT i = 0; i < 7; ++i) ::AppendMenuW(settings, MF_STRING, 0x0B00 + i, L"item");
    ::AppendMenuW(settings, MF_POPUP, reinterpret_cast<UINT_PTR>(rig), L"Rig");
    HMENU options = ::CreatePopupMenu();
    ::AppendMenuW(options, MF_POPUP, reinterpret_cast<UINT_PTR>(settings), L"Settings");
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, 0x0A01, L"Exit");
    HMENU bar = ::CreateMenu();
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(options), L"Options");
    return bar;
}

class RigMenuInProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecordCommands;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TfmEditNewQso";
        ::RegisterClassW(&wc);
        window_ = ::CreateWindowExW(0, L"TfmEditNewQso", L"New QSO", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                                    200, nullptr, RigMenuBar(), wc.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        logger::SetRigControlWanted([this] { return wanted_; });
        commands.clear();
    }
    void TearDown() override {
        logger::SetRigControlWanted(nullptr);
        ::DestroyWindow(window_);
    }
    std::vector<WPARAM> Delivered() {
        backends_.toolkit.ProcessMessages();
        return commands;
    }

    win_support::Win32Backends backends_;
    bool wanted_ = true;
    HWND window_ = nullptr;
};

TEST_F(RigMenuInProcess, PostsTheOnAndOffCommandsAsMenuCommands) {
    logger::LoggerRigMenuOn();
    logger::LoggerRigMenuOff();
    EXPECT_EQ(Delivered(), (std::vector<WPARAM>{kRigOnId, kRigOffId}));
}

TEST_F(RigMenuInProcess, UntickedPostsNothing) {
    wanted_ = false;
    logger::LoggerRigMenuOn();
    logger::LoggerRigMenuOff();
    EXPECT_TRUE(Delivered().empty());
}

}  // namespace
