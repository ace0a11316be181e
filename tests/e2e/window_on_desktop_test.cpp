// The main window among other windows on a virtual desktop of its own, where windows are
// activated, focused, maximised and drawn as under a window manager: "Keep on top" under
// real mouse and keyboard input (the operator clicks into Fldigi's transmit pane and types
// while the bridge's ticks run; every key reaches Fldigi, and the bridge's window stays in
// front of Fldigi's), and the status bar drawn after the window grows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/fault_gui_sampler.h"
#include "e2e/support/keyboard_session.h"
#include "e2e/support/windows_probe.h"

namespace e2e {
namespace {

// The status bar as drawn on the screen: the pixels of its first part in the bar's face
// colour (it is drawn) and the dark ones (its letters).
struct BarPixels {
    int face = 0;
    int dark = 0;
};

BarPixels StatusBarPixels(HWND bar) {
    RECT r{};
    GetWindowRect(bar, &r);
    const COLORREF faceColour = GetSysColor(COLOR_BTNFACE);
    BarPixels pixels;
    HDC screen = GetDC(nullptr);
    for (LONG y = r.top + 3; y < r.bottom - 3; ++y) {
        for (LONG x = r.left + 3; x < std::min(r.right, r.left + 150); ++x) {
            const COLORREF c = GetPixel(screen, x, y);
            pixels.face += c == faceColour ? 1 : 0;
            pixels.dark += GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80 ? 1 : 0;
        }
    }
    ReleaseDC(nullptr, screen);
    return pixels;
}

HWND StatusBarOf(const Bridge& bridge) {
    const auto bars = DescendantsOfClass(bridge.Window(), L"msctls_statusbar32");
    return bars.empty() ? nullptr : bars.front();
}

// The simulator's transmit pane: its one edit that takes typing.
HWND TransmitPane(HWND fldigi) {
    for (HWND edit : DescendantsOfClass(fldigi, L"Edit")) {
        if ((GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) == 0) return edit;
    }
    return nullptr;
}

TEST(KeepOnTop, FldigiKeepsTheKeyboardAndTheBridgeStaysInFront) {
    KeyboardDesktop desktop;
    if (!desktop.Ready()) GTEST_SKIP() << "no virtual desktop";
    InstallWin32Backends();
    CloseWindowsOf(L"fldigi", L"");
    TempDir dir(L"ontop");
    ASSERT_TRUE(
        WriteFileBytes(dir.File(L"Config.conf"), ConfigWith("<Fldigi_KeepOnTop Value=\"True\"/>")));
    Process sim(BinDir() + L"\\fldigi-sim.exe", {}, L"", KeyboardDesktop::Name());
    FldigiSimControl control;
    ASSERT_TRUE(control.WaitAnswering(10000));
    const HWND fldigi = WaitTopLevel(sim.Id(), L"fldigi", L"", 5000);
    ASSERT_NE(fldigi, nullptr);
    // Side by side, so that the click lands in Fldigi whatever the stacking order.
    SetWindowPos(fldigi, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Bridge bridge(dir, KeyboardDesktop::Name());
    ASSERT_NE(bridge.WaitMainWindow(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return TextOf(StatusBarOf(bridge)) == L"Fldigi: connected"; }, 5000))
        << "the bridge does not poll the simulator";
    const HWND pane = TransmitPane(fldigi);
    ASSERT_NE(pane, nullptr);

    ClickWithMouse(pane);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == fldigi; }, 2000));
    ASSERT_EQ(FocusOf(fldigi), pane);
    EXPECT_TRUE(WaitFor([&] { return IsAbove(bridge.Window(), fldigi); }, 1500))
        << "the bridge did not come in front of Fldigi";

    // Ten ticks and more: a key every quarter of a second, each one checked.
    std::wstring typed;
    int lostForeground = 0, lostFocus = 0, behind = 0;
    const double start = NowMs();
    for (int i = 0; NowMs() - start < 5000; ++i) {
        const WORD key = static_cast<WORD>('A' + i % 26);
        PressKeys({key});                                      // waits 150 ms
        typed.push_back(static_cast<wchar_t>(L'a' + i % 26));  // no Shift: small letters
        Sleep(100);
        lostForeground += GetForegroundWindow() != fldigi ? 1 : 0;
        lostFocus += FocusOf(fldigi) != pane ? 1 : 0;
        behind += IsAbove(bridge.Window(), fldigi) ? 0 : 1;
    }
    EXPECT_EQ(lostForeground, 0);
    EXPECT_EQ(lostFocus, 0);
    EXPECT_EQ(behind, 0) << "checks that found the bridge behind Fldigi";
    EXPECT_EQ(Utf8(TextOf(pane)), Utf8(typed)) << "every key reaches Fldigi's transmit pane";
    EXPECT_TRUE(bridge.CloseAndWait());
}

TEST(StatusBar, IsDrawnWithItsTextAfterTheWindowGrows) {
    KeyboardDesktop desktop;
    if (!desktop.Ready()) GTEST_SKIP() << "no virtual desktop";
    TempDir dir(L"grows");
    Bridge bridge(dir, KeyboardDesktop::Name());
    ASSERT_NE(bridge.WaitMainWindow(), nullptr);
    const HWND bar = StatusBarOf(bridge);
    ASSERT_EQ(TextOf(bar), L"Fldigi: not running");
    const auto drawn = [&] {
        const BarPixels p = StatusBarPixels(bar);
        return p.face > 100 && p.dark > 20;
    };
    EXPECT_TRUE(WaitFor(drawn, 2000)) << "as it opens";
    for (const int command : {SW_MAXIMIZE, SW_RESTORE}) {
        ShowWindow(bridge.Window(), command);
        EXPECT_TRUE(WaitFor(drawn, 2000))
            << (command == SW_MAXIMIZE ? "maximised" : "restored") << ": face "
            << StatusBarPixels(bar).face << ", dark " << StatusBarPixels(bar).dark;
    }
    RECT r{};
    GetWindowRect(bridge.Window(), &r);
    SetWindowPos(bridge.Window(), nullptr, 0, 0, r.right - r.left + 300, r.bottom - r.top + 200,
                 SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(WaitFor(drawn, 2000)) << "enlarged";
    EXPECT_TRUE(bridge.CloseAndWait());
}

}  // namespace
}  // namespace e2e
