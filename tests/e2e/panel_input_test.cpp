// The receive panel under real input, from another process, on a private virtual desktop:
// the mouse and keys go through the window system as the operator's would, the callsigns
// reached by key as well as by the mouse. The bridge
// starts the Fldigi simulator itself; MRP40's simulator types beside it. Screenshots at
// 96, 144 and 192 DPI show both decoders' colours and the highlighted calls; they are
// kept in the build folder (e2e-screens) to be looked at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "clipboard_text.h"
#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/keyboard_session.h"
#include "e2e/support/windows_probe.h"

namespace e2e {
namespace {

// Where the pointer was last moved, on the screen.
POINT pointer{};

// A mouse event at the pointer's place. Each carries that place: Wine may deliver a button
// before an earlier move has reached the cursor, and the press would land where the
// pointer was before.
void SendMouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(pointer.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(pointer.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

// Moves the pointer to a client point of the window (as the mouse would).
void MoveTo(HWND window, POINT client) {
    ClientToScreen(window, &client);
    pointer = client;
    SendMouse(0);
    Sleep(60);
}

void Button(DWORD flags) {
    SendMouse(flags);
    Sleep(40);
}

void Click() {
    Button(MOUSEEVENTF_LEFTDOWN);
    Button(MOUSEEVENTF_LEFTUP);
}

void Wheel(int notches) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    SendInput(1, &in, sizeof in);
    Sleep(150);
}

using testing_support::ClipboardText;

class PanelInput : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!desktop_.Ready()) GTEST_SKIP() << "no virtual desktop";
        InstallWin32Backends();
        CloseDecoderWindows();
    }
    void TearDown() override {
        if (bridge) bridge->CloseAndWait(5000);
        bridge.reset();
        CloseDecoderWindows();
    }
    void StartBridge() {
        // A logbook of its own, none yet: the profile's is where other runs' QSOs are.
        const std::string conf =
            ConfigWith(FldigiSimPathKey() + FldigiLogbookKey(dir.File(L"logbook.adi")) +
                       "<AutoFldigi Value=\"True\"/>");
        ASSERT_TRUE(WriteFileBytes(dir.File(L"Config.conf"), conf));
        torvel = Process(BinDir() + L"\\torvel-sim.exe", {L"--adif", TorvelSimLog(dir)}, L"",
                         KeyboardDesktop::Name());
        ASSERT_NE(WaitNewQsoWindow(torvel), nullptr);
        bridge = std::make_unique<Bridge>(dir, KeyboardDesktop::Name());
        ASSERT_NE(bridge->WaitMainWindow(), nullptr);
        ASSERT_TRUE(sim.WaitAnswering(15000)) << "the bridge did not start the Fldigi simulator";
        ASSERT_TRUE(Activate(bridge->Window()));
        panel = bridge->Panel();
        ASSERT_NE(panel, nullptr);
    }
    void Receive(const std::string& text, const std::wstring& last) {
        sim.Call("sim.queue_rx", text);
        ASSERT_TRUE(WaitFor([&] { return Shown().find(last) != std::wstring::npos; }, 10000))
            << "not shown: " << Utf8(last);
        Sleep(600);  // a tick after it
    }
    std::wstring Shown() const { return TextOf(panel); }
    // The client point inside a character of the panel's text (a UTF-16 index).
    POINT PointOf(std::size_t index) const {
        const LRESULT at = SendMessageW(panel, EM_POSFROMCHAR, index, 0);
        return {static_cast<short>(LOWORD(at)) + 3, static_cast<short>(HIWORD(at)) + 5};
    }
    std::wstring Selected() const {
        DWORD from = 0, to = 0;
        SendMessageW(panel, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                     reinterpret_cast<LPARAM>(&to));
        return Shown().substr(from, to - from);
    }
    LRESULT FirstVisible() const { return SendMessageW(panel, EM_GETFIRSTVISIBLELINE, 0, 0); }

    KeyboardDesktop desktop_;
    TempDir dir{L"panelinput"};
    Process torvel;
    std::unique_ptr<Bridge> bridge;
    FldigiSimControl sim;
    HWND panel = nullptr;
};

TEST_F(PanelInput, TheMouseAndTheKeysSelectCopyScrollAndClickACallIntoTorvel) {
    StartBridge();
    Receive("TNX FER CALL NAME HANS\nQTH BERLIN\nLOC JO62QM\nCQ DE EA8/DL1ABC K\n", L"K\r\n");

    // A double-click on the last word of each line picks that word; the copy menu opens
    // and is closed again with Esc.
    for (const wchar_t* word : {L"HANS", L"BERLIN", L"JO62QM"}) {
        MoveTo(panel, PointOf(Shown().find(word) + 1));
        Click();
        Click();
        HWND menu = WaitTopLevel(bridge->Proc().Id(), L"#32768", L"", 3000);
        EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(menu) != FALSE; }, 3000))
            << Utf8(word) << ": no copy menu";
        EXPECT_TRUE(WaitFor([&] { return Selected() == word; }, 2000))
            << Utf8(word) << ": " << Utf8(Selected());
        PressKeys({VK_ESCAPE});
        WaitFor([&] { return !IsWindowVisible(menu); }, 2000);
        Sleep(GetDoubleClickTime());
    }

    // A drag selects; Ctrl+C copies the selection.
    Sleep(GetDoubleClickTime());
    const std::size_t qth = Shown().find(L"QTH");
    MoveTo(panel, {PointOf(qth).x - 3, PointOf(qth).y});
    Button(MOUSEEVENTF_LEFTDOWN);
    MoveTo(panel, PointOf(qth + 4));
    MoveTo(panel, {PointOf(qth + 9).x + 6, PointOf(qth).y});
    Button(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(Selected(), L"QTH BERLIN");
    PressKeys({VK_CONTROL, 'C'});
    EXPECT_EQ(ClipboardText(), L"QTH BERLIN");

    // A single click on the highlighted call writes it into Torvel's call.
    Sleep(GetDoubleClickTime());
    MoveTo(panel, PointOf(Shown().find(L"DL1ABC") + 2));
    Click();
    EXPECT_TRUE(WaitFor([] { return TorvelField("TdxButtonEdit", 1) == "EA8/DL1ABC"; }, 3000))
        << TorvelField("TdxButtonEdit", 1);

    // By key: F3 and Shift+F3 go from call to call, Enter copies the selected one as the
    // click does.
    Receive("G4XYZ DE K1A K\n", L"K1A K");
    PressKeys({VK_CONTROL, VK_HOME});
    PressKeys({VK_F3});
    EXPECT_EQ(Selected(), L"EA8/DL1ABC");
    PressKeys({VK_F3});
    PressKeys({VK_F3});
    EXPECT_EQ(Selected(), L"K1A");
    PressKeys({VK_SHIFT, VK_F3});
    EXPECT_EQ(Selected(), L"G4XYZ");
    PressKeys({VK_RETURN});
    EXPECT_TRUE(WaitFor([] { return TorvelField("TdxButtonEdit", 1) == "G4XYZ"; }, 3000))
        << TorvelField("TdxButtonEdit", 1);

    // The wheel and the keys scroll; a view read back stays while text arrives.
    std::string lines;
    for (int i = 0; i < 200; ++i) lines += "LINE " + std::to_string(1000 + i) + "\n";
    Receive(lines, L"LINE 1199");
    const LRESULT atEnd = FirstVisible();
    UINT perNotch = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    MoveTo(panel, {20, 20});
    Wheel(4);
    EXPECT_EQ(FirstVisible(), atEnd - 4 * static_cast<LRESULT>(perNotch));
    const LRESULT readBack = FirstVisible();
    Receive("CQ TEST\n", L"CQ TEST");
    EXPECT_EQ(FirstVisible(), readBack) << "the view stays while text arrives";
    PressKeys({VK_CONTROL, VK_HOME});
    EXPECT_EQ(FirstVisible(), 0);
    PressKeys({VK_NEXT});
    EXPECT_GT(FirstVisible(), 0);
    PressKeys({VK_CONTROL, VK_END});
    Receive("DE DL1ABC\n", L"DE DL1ABC");
    EXPECT_GE(FirstVisible(), readBack + 4 * static_cast<LRESULT>(perNotch))
        << "following the text again";

    // Other programs read the panel's text as they read an edit control's.
    EXPECT_NE(Shown().find(L"CQ DE EA8/DL1ABC K\r\n"), std::wstring::npos);
    EXPECT_EQ(static_cast<std::size_t>(SendMessageW(panel, WM_GETTEXTLENGTH, 0, 0)),
              Shown().size());
}

// The pointer resting on a call shows the call's words in a tooltip of the bridge's, as
// the window system shows tooltips (after its hover time); off the call, and out of the
// panel, the tip goes; F3's call shows them too. A screenshot of it is kept with the others.
TEST_F(PanelInput, ACallUnderThePointerShowsItsCountryAndStatusInATooltip) {
    StartBridge();
    sim.Call("log.set_call", "DL1ABC");
    Receive("CQ DE VP8ABC K\nDL1ABC DE K1A/MM K\n", L"K1A/MM K");
    const auto tipSaying = [&](const std::wstring& words) {
        HWND tip = FindTopLevel(bridge->Proc().Id(), L"tooltips_class32", words);
        return tip != nullptr && IsWindowVisible(tip) ? tip : nullptr;
    };
    // Against an empty log every call with a country is a new one.
    const struct {
        const wchar_t* call;
        const wchar_t* words;
    } calls[] = {
        {L"VP8ABC", L"VP8ABC, Falkland Islands, new one"},
        {L"DL1ABC", L"DL1ABC, Fldigi's call, Fed. Rep. of Germany, new one"},
        {L"K1A/MM", L"K1A/MM, new call"},
    };
    for (const auto& c : calls) {
        MoveTo(panel, PointOf(Shown().find(c.call) + 2));
        EXPECT_TRUE(WaitFor([&] { return tipSaying(c.words) != nullptr; }, 4000))
            << Utf8(c.call) << ": no tooltip saying " << Utf8(c.words);
    }
    MoveTo(panel, PointOf(Shown().find(L"VP8ABC") + 3));
    ASSERT_TRUE(WaitFor([&] { return tipSaying(calls[0].words) != nullptr; }, 4000));
    const std::filesystem::path shots = std::filesystem::path(BinDir()) / ".." / "e2e-screens";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(SaveScreen((shots / "panel-tooltip.bmp").wstring()));

    MoveTo(panel, PointOf(Shown().find(L"CQ")));
    EXPECT_TRUE(WaitFor([&] { return tipSaying(calls[0].words) == nullptr; }, 2000))
        << "off the call";
    MoveTo(panel, PointOf(Shown().find(L"VP8ABC") + 1));
    ASSERT_TRUE(WaitFor([&] { return tipSaying(calls[0].words) != nullptr; }, 4000));
    RECT window{};
    GetWindowRect(bridge->Window(), &window);
    pointer = {window.right + 40, window.top + 40};
    SendMouse(0);
    EXPECT_TRUE(WaitFor([&] { return tipSaying(calls[0].words) == nullptr; }, 2000))
        << "out of the panel";

    // By key: F3's call shows its words at once, the pointer away from the panel.
    MoveTo(panel, PointOf(Shown().find(L"CQ")));
    Click();
    pointer = {window.right + 40, window.top + 40};
    SendMouse(0);
    PressKeys({VK_CONTROL, VK_HOME});
    for (const auto& c : calls) {
        PressKeys({VK_F3});
        EXPECT_EQ(Selected(), c.call);
        EXPECT_TRUE(WaitFor([&] { return tipSaying(c.words) != nullptr; }, 2000))
            << Utf8(c.call) << ": F3 showed no tooltip saying " << Utf8(c.words);
    }
    PressKeys({VK_LEFT});
    EXPECT_TRUE(WaitFor([&] { return tipSaying(calls[2].words) == nullptr; }, 2000))
        << "the selection moved";
}

TEST_F(PanelInput, BothDecodersColoursAndTheCallsShowAtEveryDpi) {
    const std::filesystem::path shots = std::filesystem::path(BinDir()) / ".." / "e2e-screens";
    std::filesystem::create_directories(shots);
    for (const DWORD dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        ScreenDpiSetting setting(dpi);
        StartBridge();
        sim.Call("log.set_call", "DL1ABC");
        Receive("CQ CQ DE DL1ABC DL1ABC K\nDL1ABC DE EA8/G4ABC/P UR 599 73\n", L"599 73");
        Process mrp40(BinDir() + L"\\mrp40-sim.exe",
                      {L"--text", L"VVV DE K1A/M TEST ", L"--cps", L"200"}, L"",
                      KeyboardDesktop::Name());
        ASSERT_TRUE(WaitFor([&] { return Shown().find(L"K1A/M") != std::wstring::npos; }, 8000))
            << Utf8(Shown());
        ASSERT_TRUE(Activate(bridge->Window()));  // in front of MRP40's window
        Sleep(1200);
        const std::wstring file = (shots / ("panel-" + std::to_string(dpi) + ".bmp")).wstring();
        EXPECT_TRUE(SaveScreen(file));
        // Against an empty log every call is a new one, Fldigi's too (in its stronger look).
        EXPECT_GT(PixelsNear(panel, RGB(240, 100, 100), 0), 50) << "a call highlighted: new one";
        EXPECT_GT(PixelsNear(panel, RGB(0, 70, 190), 60), 5) << "MRP40's text";
        mrp40.Kill();
        bridge->CloseAndWait(5000);
        bridge.reset();
        torvel.Kill();
        CloseWindowsOf(L"fldigi", L"");
    }
}

}  // namespace
}  // namespace e2e
