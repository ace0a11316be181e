// "Keep on top" under real mouse and keyboard input, on a virtual desktop of its own where
// windows are activated and focused as under a window manager: the operator clicks into
// Fldigi's transmit pane and types while the bridge's ticks run; every key reaches Fldigi,
// and the bridge's window stays in front of Fldigi's.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/fault_gui_sampler.h"
#include "e2e/support/keyboard_session.h"
#include "e2e/support/windows_probe.h"

namespace e2e {
namespace {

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
    HWND status = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto bars = DescendantsOfClass(bridge.Window(), L"msctls_statusbar32");
            status = bars.empty() ? nullptr : bars.front();
            return status != nullptr && TextOf(status) == L"Fldigi: connected";
        },
        5000))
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

}  // namespace
}  // namespace e2e
