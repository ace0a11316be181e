// The bridge as operators meet it, driven from this process with the simulators: Fldigi
// started before the bridge, the status bar's text in each state of the link, a second
// start, Fldigi on another port, and what the message boxes say.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/fault_companions.h"
#include "e2e/support/keyboard_session.h"
#include "e2e/support/windows_probe.h"
#include "ui_rules/access_key.h"

namespace e2e {
namespace {

// The first part of the bridge's status bar, read as the bar's window text.
std::wstring StatusOf(const Bridge& bridge) {
    const std::vector<HWND> bars = DescendantsOfClass(bridge.Window(), L"msctls_statusbar32");
    return bars.empty() ? L"(no status bar)" : TextOf(bars.front());
}

// The message of the box the process shows, once its text is in place; empty when no box
// comes within the time.
std::wstring MessageOf(HWND box) {
    std::wstring longest;
    for (HWND child : Descendants(box)) {
        if (_wcsicmp(ClassOf(child).c_str(), L"Static") != 0) continue;
        const std::wstring text = TextOf(child);
        if (text.size() > longest.size()) longest = text;
    }
    return longest;
}

// The message box of the bridge's window: owned by it, centred over it, captioned with its
// title. Before the window is there (Config.conf cannot be read), the box has no owner and
// the program's name as caption.
std::wstring WaitMessage(DWORD processId, HWND owner, DWORD timeoutMs = 15000) {
    HWND box = WaitTopLevel(processId, L"#32770", L"", timeoutMs);
    if (box == nullptr) return L"(no message box)";
    std::wstring text;
    WaitFor([&] { return !(text = MessageOf(box)).empty(); }, 5000);
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    if (owner == nullptr) {
        EXPECT_EQ(TextOf(box), L"FldigiTorvel") << "the caption";
    } else {
        EXPECT_EQ(TextOf(box), kBridgeTitle) << "the caption";
        RECT b{}, o{};
        GetWindowRect(box, &b);
        GetWindowRect(owner, &o);
        EXPECT_NEAR((b.left + b.right) / 2, (o.left + o.right) / 2, 2) << "centred over the window";
        EXPECT_NEAR((b.top + b.bottom) / 2, (o.top + o.bottom) / 2, 2) << "centred over the window";
    }
    Click(FindDescendant(box, L"Button", L"OK"));
    WaitFor([&] { return !IsWindow(box); }, 5000);
    return text;
}

// A main-menu item of the bridge chosen from the keyboard, as the operator would with F10
// (0: Start Fldigi, 1: Start MRP40). Another process cannot read the menu's identifiers.
void ChooseMenuItem(const Bridge& bridge, int position) {
    PostMessageW(bridge.Window(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    Sleep(300);
    for (int i = 0; i < position; ++i) {
        PostMessageW(bridge.Window(), WM_KEYDOWN, VK_RIGHT, 0);
        PostMessageW(bridge.Window(), WM_KEYUP, VK_RIGHT, 0);
    }
    PostMessageW(bridge.Window(), WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(bridge.Window(), WM_KEYUP, VK_RETURN, 0);
}

class OperatorFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallWin32Backends();
        CloseDecoderWindows();
        CloseWindowsOf(L"", kBridgeTitle);
    }
    void TearDown() override {
        if (bridge) bridge->CloseAndWait(5000);
        bridge.reset();
        CloseDecoderWindows();
    }

    void WriteConfig(const std::string& keys) {
        ASSERT_TRUE(WriteFileBytes(dir.File(L"Config.conf"), ConfigWith(keys)));
    }
    void StartBridge() {
        bridge = std::make_unique<Bridge>(dir);
        ASSERT_NE(bridge->WaitMainWindow(), nullptr);
    }
    // Autostart runs as the window is about to show: the window appears with its message.
    std::wstring StartBridgeForItsMessage() {
        bridge = std::make_unique<Bridge>(dir);
        EXPECT_NE(bridge->WaitMainWindow(), nullptr);
        return WaitMessage(bridge->Proc().Id(), bridge->Window());
    }
    bool StatusBecomes(const std::wstring& text, DWORD timeoutMs = 5000) {
        return WaitFor([&] { return StatusOf(*bridge) == text; }, timeoutMs);
    }
    void StartTorvel() {
        torvel = StartTorvelSim(dir);
        ASSERT_NE(WaitNewQsoWindow(torvel), nullptr);
    }

    TempDir dir{L"operator"};
    Process torvel;
    std::unique_ptr<Bridge> bridge;
};

TEST_F(OperatorFlow, AFldigiStartedBeforeTheBridgeIsPolled) {
    Process sim = StartAnsweringFldigiSim();
    ASSERT_TRUE(sim.Started());
    StartTorvel();
    WriteConfig("<Freq Value=\"True\"/>");
    StartBridge();
    FldigiSimControl control;
    control.Call("log.set_call", "DL1ABC");
    EXPECT_TRUE(WaitFor([] { return TorvelField("TdxButtonEdit", 1) == "DL1ABC"; }, 3000))
        << TorvelField("TdxButtonEdit", 1);
    EXPECT_TRUE(StatusBecomes(L"Fldigi: connected")) << Utf8(StatusOf(*bridge));
}

TEST_F(OperatorFlow, TheStatusBarSaysHowTheLinkStands) {
    WriteConfig("");
    StartBridge();
    EXPECT_TRUE(StatusBecomes(L"Fldigi: not running")) << Utf8(StatusOf(*bridge));

    // Fldigi's window is there, its XML-RPC server is not.
    Process sim(BinDir() + L"\\fldigi-sim.exe", {L"--fault", L"not-listening"});
    FldigiSimControl control;
    ASSERT_TRUE(control.WaitAnswering(10000));
    HWND status = FindDescendant(bridge->Control(L"Button", L"Status"), L"Static", L"");
    HWND reverse = bridge->Control(L"Button", L"Reverse");
    ASSERT_NE(reverse, nullptr);
    const std::wstring notFldigi = L"Fldigi: port 7362 answers, but not as Fldigi";
    struct Step {
        const char* fault;
        std::wstring link;
        std::wstring box, button;  // the status box, the reverse button
    };
    // Only an answer as Fldigi gives shows a state and a sideband.
    const Step steps[] = {
        {"not-listening", L"Fldigi: no answer on port 7362", L"--", L"Reverse"},
        {"none", L"Fldigi: connected", L"RX", L"USB"},
        {"404", notFldigi, L"--", L"Reverse"},
        {"none", L"Fldigi: connected", L"RX", L"USB"},
        {"fault-all", notFldigi, L"--", L"Reverse"},
        {"silent", L"Fldigi: no answer on port 7362", L"--", L"Reverse"},
        {"none", L"Fldigi: connected", L"RX", L"USB"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.fault);
        ASSERT_TRUE(SetSimFault(step.fault));
        // The silent server holds an exchange to its time limit, then the reads pause.
        EXPECT_TRUE(StatusBecomes(step.link, 8000)) << Utf8(StatusOf(*bridge));
        EXPECT_TRUE(WaitFor([&] { return TextOf(status) == step.box; }, 2000))
            << Utf8(TextOf(status));
        EXPECT_EQ(ui_rules::PlainCaption(Utf8(TextOf(reverse))), Utf8(step.button));
        EXPECT_EQ(IsWindowEnabled(reverse) != FALSE, step.button != L"Reverse");
    }

    // Once polled, Fldigi's closing closes the bridge.
    sim.Kill();
    DWORD code = 1;
    EXPECT_TRUE(bridge->Proc().WaitExit(5000, &code));
    EXPECT_EQ(code, 0u);
}

// With "Close with Fldigi" unticked the bridge outlives Fldigi, keeps its panel, and takes
// up the next Fldigi by itself.
TEST_F(OperatorFlow, WithoutCloseWithFldigiTheBridgeWaitsForTheNextFldigi) {
    StartTorvel();
    WriteConfig("<CloseWithFldigi Value=\"False\"/>");
    Process sim = StartAnsweringFldigiSim();
    ASSERT_TRUE(sim.Started());
    StartBridge();
    FldigiSimControl control;
    control.Call("sim.queue_rx", "CQ DE DL1ABC\n");
    control.Call("log.set_call", "DL1ABC");
    const auto panelHas = [&](const std::wstring& text) {
        return TextOf(bridge->Panel()).find(text) != std::wstring::npos;
    };
    ASSERT_TRUE(WaitFor([&] { return panelHas(L"CQ DE DL1ABC"); }, 4000));

    sim.Kill();
    EXPECT_TRUE(StatusBecomes(L"Fldigi: not running")) << Utf8(StatusOf(*bridge));
    Sleep(2000);  // two turns of the watch that would close it
    EXPECT_TRUE(bridge->Proc().Running());
    EXPECT_TRUE(panelHas(L"CQ DE DL1ABC")) << Utf8(TextOf(bridge->Panel()));

    Process again = StartAnsweringFldigiSim();
    ASSERT_TRUE(again.Started());
    control.Call("log.set_call", "OK1NEW");
    EXPECT_TRUE(StatusBecomes(L"Fldigi: connected")) << Utf8(StatusOf(*bridge));
    EXPECT_TRUE(WaitFor([] { return TorvelField("TdxButtonEdit", 1) == "OK1NEW"; }, 4000))
        << TorvelField("TdxButtonEdit", 1);
}

TEST_F(OperatorFlow, ASecondStartBringsTheRunningBridgeBackAndEnds) {
    WriteConfig("");
    StartBridge();
    HWND first = bridge->Window();
    ShowWindow(first, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(first) != FALSE; }, 3000));

    Bridge second(dir);
    DWORD code = 1;
    ASSERT_TRUE(second.Proc().WaitExit(15000, &code)) << "the second bridge kept running";
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(first); }, 3000)) << "still minimised";
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == first; }, 3000));
    EXPECT_TRUE(bridge->Proc().Running());
}

TEST_F(OperatorFlow, AFldigiOnAnotherPortIsPolledThere) {
    Process sim(BinDir() + L"\\fldigi-sim.exe", {L"--port", L"7400", L"--control-port", L"7401"});
    FldigiSimControl control(7401);
    ASSERT_TRUE(control.WaitAnswering(10000));
    StartTorvel();
    WriteConfig("<Freq Value=\"True\"/><FldigiPort Value=\"7400\"/>");
    StartBridge();
    EXPECT_EQ(TextOf(bridge->PathEdit(2)), L"7400");
    control.Call("log.set_call", "OK1XYZ");
    EXPECT_TRUE(WaitFor([] { return TorvelField("TdxButtonEdit", 1) == "OK1XYZ"; }, 3000))
        << TorvelField("TdxButtonEdit", 1);
    EXPECT_TRUE(StatusBecomes(L"Fldigi: connected")) << Utf8(StatusOf(*bridge));

    // Back to the default port with Save Config: nothing listens there.
    SetTextOf(bridge->PathEdit(2), L"7362");
    Click(bridge->Control(L"Button", L"Save Config"));
    EXPECT_TRUE(StatusBecomes(L"Fldigi: no answer on port 7362")) << Utf8(StatusOf(*bridge));
}

TEST_F(OperatorFlow, MessagesSayWhatWentWrongAndWhatToDo) {
    const std::wstring gone = L"C:\\nowhere\\fldigi.exe";
    EXPECT_EQ(GetFileAttributesW(gone.c_str()), INVALID_FILE_ATTRIBUTES);

    {
        SCOPED_TRACE("damaged Config.conf");
        ASSERT_TRUE(WriteFileBytes(dir.File(L"Config.conf"), "<CONFIG><Settings>"));
        Bridge broken(dir);
        EXPECT_EQ(WaitMessage(broken.Proc().Id(), nullptr),
                  L"Unable to open configuration file " + dir.File(L"Config.conf") +
                      L"\r\nDelete or repair it, then start the bridge again.");
        DWORD code = 1;
        EXPECT_TRUE(broken.Proc().WaitExit(10000, &code));
        EXPECT_EQ(code, 0u);
    }
    {
        SCOPED_TRACE("Fldigi's path does not exist");
        WriteConfig("<Fldigi Value=\"" + Utf8(gone) + "\"/><AutoFldigi Value=\"True\"/>");
        EXPECT_EQ(StartBridgeForItsMessage(),
                  L"Cannot start Fldigi: " + gone +
                      L" was not found. Check \"Path to Fldigi\" on the Setting page and press "
                      L"Save Config.");
        bridge->CloseAndWait();
    }
    {
        SCOPED_TRACE("nothing saved yet");
        WriteConfig("<AutoFldigi Value=\"True\"/>");
        EXPECT_EQ(StartBridgeForItsMessage(),
                  L"Cannot start Fldigi: its path has not been saved yet. Press Save Config on "
                  L"the Setting page first, then Start Fldigi again.");
        bridge->CloseAndWait();
    }
    {
        SCOPED_TRACE("MRP40 runs");
        Process mrp40(BinDir() + L"\\mrp40-sim.exe", {});
        ASSERT_NE(WaitTopLevel(mrp40.Id(), L"", L"MRP40 Morse Decoder", 10000), nullptr);
        WriteConfig(FldigiSimPathKey() + "<AutoFldigi Value=\"True\"/>");
        EXPECT_EQ(StartBridgeForItsMessage(),
                  L"Fldigi was not started: MRP40 is running, and the bridge reads one decoder "
                  L"at a time. Close MRP40 first, then Start Fldigi again.");
        bridge->CloseAndWait();
        mrp40.Kill();
    }
    {
        SCOPED_TRACE("Fldigi runs");
        Process sim = StartAnsweringFldigiSim();
        ASSERT_TRUE(sim.Started());
        WriteConfig("<MRP40 Value=\"" + Utf8(BinDir() + L"\\mrp40-sim.exe") + "\"/>");
        StartBridge();
        ChooseMenuItem(*bridge, 1);
        EXPECT_EQ(WaitMessage(bridge->Proc().Id(), bridge->Window()),
                  L"MRP40 was not started: Fldigi is running, and the bridge reads one decoder "
                  L"at a time. Close Fldigi first. The bridge closes with Fldigi: untick "
                  L"\"Close with Fldigi\" on the Setting page to keep it open, then Start MRP40 "
                  L"again.");
        EXPECT_EQ(FindWindowW(nullptr, L"MRP40 Morse Decoder"), nullptr);
        bridge->CloseAndWait();
        sim.Kill();
    }
    {
        SCOPED_TRACE("a port that is no port");
        WriteConfig("");
        StartBridge();
        SetTextOf(bridge->PathEdit(2), L"65536");
        // Posted: the click's message box holds a sent click until it is closed.
        PostMessageW(bridge->Control(L"Button", L"Save Config"), BM_CLICK, 0, 0);
        EXPECT_EQ(WaitMessage(bridge->Proc().Id(), bridge->Window()),
                  L"\"Fldigi XML-RPC port\" must be a whole number from 1 to 65535 (Fldigi's own "
                  L"is 7362). The settings were not saved.");
        // The box, its text selected, for the number to be typed again.
        HWND port = bridge->PathEdit(2);
        EXPECT_TRUE(WaitFor([&] { return FocusOf(bridge->Window()) == port; }, 2000));
        const LRESULT selection = SendMessageW(port, EM_GETSEL, 0, 0);
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), 5);
        EXPECT_NE(GetWindowLongW(port, GWL_STYLE) & ES_NUMBER, 0) << "digits only";
        bridge->CloseAndWait();
        EXPECT_EQ(ReadFileBytes(dir.File(L"Config.conf")), ConfigWith(""));
    }
}

}  // namespace
}  // namespace e2e
