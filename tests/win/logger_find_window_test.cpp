// The Win32 window system's own FindWindowExA walk, on real windows of this process.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "platform/win32/win32_window_system.h"

namespace {

HWND Make(const wchar_t* className, HWND parent) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    ::RegisterClassW(&wc);  // fails harmlessly when registered before
    // A window without a parent cannot be created with WS_CHILD, so a null parent gives a
    // top-level window instead.
    const DWORD style = parent ? WS_CHILD : WS_OVERLAPPEDWINDOW;
    return ::CreateWindowExW(0, className, L"", style, 0, 0, 50, 50, parent, nullptr, wc.hInstance,
                             nullptr);
}

platform::WindowHandle H(HWND h) { return reinterpret_cast<platform::WindowHandle>(h); }

class Win32FindWindowEx : public ::testing::Test {
  protected:
    // Destroying a host also destroys its children, so only the hosts are recorded.
    void TearDown() override {
        for (HWND h : hosts_) ::DestroyWindow(h);
    }
    HWND Host() {
        hosts_.push_back(Make(L"LoggerFindTestHost", nullptr));
        return hosts_.back();
    }

    platform::win32::Win32WindowSystem ws;
    std::vector<HWND> hosts_;
};

// The children are walked in creation order: panel1, edit, panel2. Each search starts just behind
// the child-after handle, which need not be of the wanted class: after edit comes panel2, and
// after panel2 nothing is left. The differently cased names show that class matching ignores case.
TEST_F(Win32FindWindowEx, FindsTheNextChildOfTheClassAfterAChildOfAnotherClass) {
    HWND host = Host();
    HWND panel1 = Make(L"TPanel", host);
    HWND edit = Make(L"TEdit", host);
    HWND panel2 = Make(L"TPanel", host);

    EXPECT_EQ(ws.FindWindowExA(H(host), 0, "tpanel", nullptr), H(panel1));
    EXPECT_EQ(ws.FindWindowExA(H(host), H(edit), "TPanel", nullptr), H(panel2));
    EXPECT_EQ(ws.FindWindowExA(H(host), H(panel2), "TPanel", nullptr), 0u);
    EXPECT_EQ(ws.FindWindowExA(H(host), H(panel1), "TEDIT", nullptr), H(edit));
    // A child-after under another parent finds nothing.
    EXPECT_EQ(ws.FindWindowExA(H(panel1), H(edit), nullptr, nullptr), 0u);
}

TEST_F(Win32FindWindowEx, WithANullParentWalksTheTopLevelWindows) {
    // Top-level order follows the z-order rather than creation, so the two results are compared as
    // a set. The set also fails if the same window comes back twice.
    const std::set<platform::WindowHandle> hosts{H(Host()), H(Host())};
    const auto first = ws.FindWindowExA(0, 0, "LoggerFindTestHost", nullptr);
    const auto second = ws.FindWindowExA(0, first, "LoggerFindTestHost", nullptr);
    EXPECT_EQ((std::set<platform::WindowHandle>{first, second}), hosts);
    // Continuing behind the second host must give 0, which shows that the walk ends instead of
    // starting over. This needs every earlier host of the class to be gone, which TearDown sees
    // to.
    EXPECT_EQ(ws.FindWindowExA(0, second, "LoggerFindTestHost", nullptr), 0u);
}

}  // namespace
