// The receive panel read back while text arrives, and kept to its scrollback: the bridge
// starts the Fldigi simulator itself ("Autostart Fldigi") and shows what it decodes; the
// panel is scrolled and read from this process, as the scroll bar and the wheel do it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/windows_probe.h"

namespace e2e {
namespace {

// Lines "LINE <from>" to "LINE <from + count - 1>", four digits each, closed by LF.
std::string Numbered(int from, int count) {
    std::string text;
    char line[32];
    for (int i = from; i < from + count; ++i) {
        std::snprintf(line, sizeof line, "LINE %04d\n", i);
        text += line;
    }
    return text;
}

class PanelScroll : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallWin32Backends();
        CloseWindowsOf(L"fldigi", L"");
        const std::string conf = ConfigWith(FldigiSimPathKey() + "<AutoFldigi Value=\"True\"/>");
        ASSERT_TRUE(WriteFileBytes(dir.File(L"Config.conf"), conf));
        bridge = std::make_unique<Bridge>(dir);
        ASSERT_NE(bridge->WaitMainWindow(), nullptr);
        ASSERT_TRUE(sim.WaitAnswering(15000)) << "the bridge did not start the Fldigi simulator";
    }
    void TearDown() override {
        if (bridge) bridge->CloseAndWait(5000);
        CloseWindowsOf(L"fldigi", L"");
    }

    // Sends the lines and waits until the panel shows the last of them.
    void Receive(int from, int count) {
        sim.Call("sim.queue_rx", Numbered(from, count));
        char last[16];
        std::snprintf(last, sizeof last, "LINE %04d", from + count - 1);
        const std::wstring wanted(last, last + std::strlen(last));
        ASSERT_TRUE(WaitFor([&] { return Shown().find(wanted) != std::wstring::npos; }, 10000))
            << "not shown: " << last;
    }
    std::wstring Shown() const { return TextOf(bridge->Panel()); }
    // Lines as the control counts them on screen (the numbered lines never wrap).
    LRESULT FirstVisible() const {
        return SendMessageW(bridge->Panel(), EM_GETFIRSTVISIBLELINE, 0, 0);
    }
    LRESULT Lines() const { return SendMessageW(bridge->Panel(), EM_GETLINECOUNT, 0, 0); }
    // The text of the first line in view.
    std::wstring TopLine() const {
        const auto start = static_cast<std::size_t>(
            SendMessageW(bridge->Panel(), EM_LINEINDEX, FirstVisible(), 0));
        const std::wstring text = Shown();
        return text.substr(start, text.find(L"\r\n", start) - start);
    }
    void Scroll(WPARAM how) { SendMessageW(bridge->Panel(), WM_VSCROLL, how, 0); }
    void Wheel(int notches) {
        HWND panel = bridge->Panel();
        RECT r{};
        GetWindowRect(panel, &r);
        SendMessageW(panel, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA),
                     MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }

    TempDir dir{L"panel"};
    std::unique_ptr<Bridge> bridge;
    FldigiSimControl sim;
};

TEST_F(PanelScroll, AScrolledBackViewStaysWhileTextArrivesAndFollowsAgainAtTheEnd) {
    Receive(0, 200);
    Sleep(600);  // a tick without text
    // At the end, the caret leaves the empty last line just below the view.
    const LRESULT inView = Lines() - 1 - FirstVisible();
    ASSERT_GT(inView, 3);
    ASSERT_LT(inView, 60);

    int next = 200;
    for (const char* how : {"scroll bar arrow", "wheel"}) {
        SCOPED_TRACE(how);
        Scroll(SB_BOTTOM);
        if (std::string(how) == "wheel") {
            Wheel(10);
        } else {
            for (int i = 0; i < 30; ++i) Scroll(SB_LINEUP);
        }
        const LRESULT first = FirstVisible();
        const std::wstring top = TopLine();
        ASSERT_LT(first + inView + 5, Lines()) << "not scrolled back";
        ASSERT_EQ(top.rfind(L"LINE ", 0), 0u) << Utf8(top);

        Receive(next, 100);
        next += 100;
        Sleep(1100);  // two more ticks
        EXPECT_EQ(FirstVisible(), first);
        EXPECT_EQ(TopLine(), top);

        // Back at the end, the panel follows the text again.
        Scroll(SB_BOTTOM);
        Receive(next, 50);
        next += 50;
        Sleep(600);
        EXPECT_GE(FirstVisible() + inView + 2, Lines()) << "not at the end";
    }
}

TEST_F(PanelScroll, KeepsTheNewestLinesOfItsScrollbackAndClearEmptiesIt) {
    Receive(0, 3500);
    const std::wstring shown = Shown();
    std::size_t breaks = 0;
    for (std::size_t at = shown.find(L"\r\n"); at != std::wstring::npos;
         at = shown.find(L"\r\n", at + 2)) {
        ++breaks;
    }
    // 3000 lines, the last the empty open one; the first 501 went.
    EXPECT_EQ(breaks, 2999u) << "an empty line at " << shown.find(L"\r\n\r\n");
    EXPECT_EQ(shown.rfind(L"LINE 0501\r\n", 0), 0u) << Utf8(shown.substr(0, 40));
    EXPECT_NE(shown.find(L"LINE 3499\r\n"), std::wstring::npos);

    Click(bridge->Control(L"Button", L"Clear"));
    EXPECT_EQ(Shown(), L"") << "Clear has returned";
    Receive(5000, 3);
    EXPECT_EQ(Shown(), L"LINE 5000\r\nLINE 5001\r\nLINE 5002\r\n");
}

}  // namespace
}  // namespace e2e
