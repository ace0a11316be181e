// What the bridge's tick writes into Torvel, seen from outside with the real program, the
// Fldigi simulator and torvel-sim: a word the operator copied into a field stays until
// Fldigi's value for it changes, and a Torvel that stops answering for a while holds each
// tick for one time limit at most. With no Fldigi, what Torvel shows is read back: the
// panel's calls are judged for its band and mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../../sim/common/busy_request.h"
#include "e2e/support/autostarted_run.h"
#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/keyboard_session.h"
#include "e2e/support/main_window_parts.h"
#include "e2e/support/temp_dir.h"
#include "e2e/support/windows_probe.h"
#include "panel/looks.h"

namespace e2e {
namespace {

std::string Qth() { return TorvelField("TdxEdit", 8); }
std::string Call() { return TorvelField("TdxButtonEdit", 1); }

// What the field shows over six ticks: the first other text it shows, else the one it
// showed from the start.
std::string HeldOverSixTicks(std::string (*field)()) {
    const std::string first = field();
    const ULONGLONG end = GetTickCount64() + 3000;
    while (GetTickCount64() < end) {
        const std::string seen = field();
        if (seen != first) return seen;
        Sleep(10);
    }
    return first;
}

class TorvelWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        CloseWindowsOf(L"", L"MRP40 Morse Decoder");
        ASSERT_TRUE(StartAutostartedRun(dir, torvel, bridge, sim));
        newQso = WaitNewQsoWindow(torvel);
        sim.Call("log.set_call", "DL1ABC");
        sim.Call("log.set_name", "Hans");
        sim.Call("log.set_qth", "Berlin");
        ASSERT_TRUE(WaitFor([] { return Qth() == "Berlin"; }, 3000)) << Qth();
    }

    void TearDown() override {
        if (bridge) bridge->CloseAndWait(5000);
        CloseWindowsOf(L"fldigi", L"");
    }

    bool PanelShows(const std::wstring& part) {
        return TextOf(bridge->Panel()).find(part) != std::wstring::npos;
    }

    // Double-clicks the word in the panel and chooses the copy menu's item that many
    // places down from its top.
    void CopyFromPanel(const std::wstring& word, int itemsDown) {
        ASSERT_TRUE(CopyWordFromPanel(*bridge, word, itemsDown)) << "the copy menu did not open";
    }

    TempDir dir{L"torvel-writes"};
    Process torvel;
    HWND newQso = nullptr;
    std::unique_ptr<Bridge> bridge;
    FldigiSimControl sim;
};

TEST_F(TorvelWrites, ACopiedWordStaysUntilFldigisValueChanges) {
    sim.Call("sim.queue_rx", "QTH MUNICH K\n");
    ASSERT_TRUE(WaitFor([&] { return PanelShows(L"MUNICH"); }, 3000));
    // "Receiving enabled", "Copy to Callsign (HRD)", "Copy to Worked", "Copy to Name",
    // then "Copy to QTH".
    ASSERT_NO_FATAL_FAILURE(CopyFromPanel(L"MUNICH", 5));
    ASSERT_TRUE(WaitFor([] { return Qth() == "MUNICH"; }, 3000)) << Qth();

    // Six ticks with Fldigi's QTH unchanged: the copied word is never overwritten.
    EXPECT_EQ(HeldOverSixTicks(Qth), "MUNICH") << "the copied word was overwritten";

    sim.Call("log.set_qth", "Hamburg");
    EXPECT_TRUE(WaitFor([] { return Qth() == "Hamburg"; }, 1500)) << Qth();
}

// The call follows Fldigi's: "Copy to Callsign" writes Fldigi's call too, so the ticks keep
// the copied call instead of writing Fldigi's old one back over it.
TEST_F(TorvelWrites, ACopiedCallStaysAndIsFldigisCallToo) {
    ASSERT_TRUE(WaitFor([] { return Call() == "DL1ABC"; }, 3000)) << Call();
    sim.Call("sim.queue_rx", "CQ DE TEST1/P K\n");
    ASSERT_TRUE(WaitFor([&] { return PanelShows(L"TEST1/P"); }, 3000));
    // "Receiving enabled", then "Copy to Callsign (HRD)".
    ASSERT_NO_FATAL_FAILURE(CopyFromPanel(L"TEST1/P", 2));
    ASSERT_TRUE(WaitFor([] { return Call() == "TEST1/P"; }, 3000)) << Call();
    EXPECT_EQ(HeldOverSixTicks(Call), "TEST1/P") << "the copied call was overwritten";
    EXPECT_EQ(sim.Call("log.get_call"), "TEST1/P") << "Fldigi's call";
}

TEST_F(TorvelWrites, ABusyTorvelHoldsEachTickOneTimeLimitAtMost) {
    constexpr DWORD kBusyMs = 7000;  // past the 5 s after which Windows counts it as hung
    ASSERT_TRUE(PostMessageW(newQso, sim_common::kBusyRequest, kBusyMs, 0));
    const ULONGLONG busyFrom = GetTickCount64();
    sim.Call("log.set_qth", "Hamburg");  // a write the tick must make while Torvel is busy

    // Received text keeps reaching the panel while Torvel is busy: each line as late as
    // one tick that waited the time limit (2 s) for Torvel, never the whole busy spell.
    ULONGLONG longest = 0;
    for (int line = 0; GetTickCount64() - busyFrom < kBusyMs - 1000; ++line) {
        const std::wstring text = L"BUSY LINE " + std::to_wstring(line);
        sim.Call("sim.queue_rx", Utf8(text) + "\n");
        const ULONGLONG queued = GetTickCount64();
        ASSERT_TRUE(WaitFor([&] { return PanelShows(text); }, kBusyMs + 3000)) << Utf8(text);
        longest = std::max(longest, GetTickCount64() - queued);
        Sleep(200);
    }
    EXPECT_LE(longest, 3500u) << "a tick waited longer than the time limit for Torvel";
    std::printf("[ figure ] received text shown at most %llu ms late while Torvel was busy\n",
                static_cast<unsigned long long>(longest));

    // Once Torvel answers again, the write that did not arrive is made again.
    const ULONGLONG busyLeft =
        kBusyMs + 200 - std::min<ULONGLONG>(GetTickCount64() - busyFrom, kBusyMs);
    Sleep(static_cast<DWORD>(busyLeft));
    EXPECT_TRUE(WaitFor([] { return Qth() == "Hamburg"; }, 4000)) << Qth();
}

// The panel's colour of a status, as the operator sees it.
COLORREF ShadeOf(platform::ui::CallStatus status) {
    const panel::Rgb back =
        panel::kStandardPalette.statuses.at(static_cast<std::size_t>(status)).back;
    return RGB(back.r, back.g, back.b);
}

// No Fldigi runs: the panel's calls, from MRP40, are judged for the band and mode Torvel's
// new-QSO window shows. On a desktop of its own, where the bridge's window can come to the
// front to be looked at.
class TorvelMoment : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!desktop_.Ready()) GTEST_SKIP() << "no virtual desktop";
        InstallWin32Backends();
        CloseDecoderWindows();
        const std::wstring exported = dir.File(L"torvel-export.adi");
        ASSERT_TRUE(WriteFileBytes(exported,
                                   "Torvel<EOH>\r\n<CALL:6>VP8ABC<BAND:3>20M<MODE:2>CW<EOR>\r\n"));
        ASSERT_TRUE(WriteFileBytes(dir.File(L"Config.conf"),
                                   ConfigWith("<TorvelExport Value=\"" + Utf8(exported) + "\"/>")));
        torvel = Process(BinDir() + L"\\torvel-sim.exe", {L"--adif", TorvelSimLog(dir)}, L"",
                         KeyboardDesktop::Name());
        newQso = WaitNewQsoWindow(torvel);
        ASSERT_NE(newQso, nullptr);
        ASSERT_TRUE(ShowInTorvel("TComboBox", 2, "14"));
        ASSERT_TRUE(ShowInTorvel("TdxLookupEdit", 1, "CW"));
        bridge = std::make_unique<Bridge>(dir, KeyboardDesktop::Name());
        ASSERT_NE(bridge->WaitMainWindow(), nullptr);
        panel = bridge->Panel();
        mrp40 = Process(BinDir() + L"\\mrp40-sim.exe",
                        {L"--text", L"VVV DE VP8ABC ", L"--cps", L"40", L"--loop"}, L"",
                        KeyboardDesktop::Name());
        ASSERT_TRUE(WaitFor([&] { return Shown().find(L"VP8ABC") != std::wstring::npos; }, 8000))
            << Utf8(Shown());
        ASSERT_TRUE(Activate(bridge->Window()));  // in front of MRP40's window
    }
    void TearDown() override {
        mrp40.Kill();
        if (bridge) bridge->CloseAndWait(5000);
        torvel.Kill();
        CloseWindowsOf(L"", L"MRP40 Morse Decoder");
    }
    std::wstring Shown() const { return TextOf(panel); }
    // The operator sets the field (once Torvel has made its controls).
    static bool ShowInTorvel(const char* className, int position, const std::string& text) {
        return WaitFor(
            [&] {
                SetTorvelField(className, position, text);
                return TorvelField(className, position) == text;
            },
            5000, 50);
    }
    bool Shows(platform::ui::CallStatus status) const {
        return PixelsNear(panel, ShadeOf(status), 0) > 50;
    }

    KeyboardDesktop desktop_;
    TempDir dir{L"torvel-moment"};
    Process torvel;
    HWND newQso = nullptr;
    std::unique_ptr<Bridge> bridge;
    Process mrp40;
    HWND panel = nullptr;
};

TEST_F(TorvelMoment, ACallIsJudgedForTheBandAndModeTorvelShowsAndFollowsAChangeThere) {
    using platform::ui::CallStatus;
    EXPECT_TRUE(WaitFor([&] { return Shows(CallStatus::kDupe); }, 3000))
        << "VP8ABC is a dupe on 20M in CW";
    const std::filesystem::path shots = std::filesystem::path(BinDir()) / ".." / "e2e-screens";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(SaveScreen((shots / "panel-torvel-moment.bmp").wstring()));

    ASSERT_TRUE(ShowInTorvel("TComboBox", 2, "7040.00"));
    EXPECT_TRUE(WaitFor([&] { return Shows(CallStatus::kNewBand); }, 3000)) << "new band on 40M";
    EXPECT_FALSE(Shows(CallStatus::kDupe));
    ASSERT_TRUE(ShowInTorvel("TComboBox", 2, "14"));
    ASSERT_TRUE(ShowInTorvel("TdxLookupEdit", 1, "RTTY"));
    EXPECT_TRUE(WaitFor([&] { return Shows(CallStatus::kNewMode); }, 3000)) << "new mode in RTTY";
}

// A Torvel that stops answering costs a tick one time limit, not the whole spell: MRP40's
// text keeps reaching the panel, and the calls keep the status of the band and mode last
// read.
TEST_F(TorvelMoment, ABusyTorvelHoldsTheWindowOneTimeLimitAtMost) {
    using platform::ui::CallStatus;
    ASSERT_TRUE(WaitFor([&] { return Shows(CallStatus::kDupe); }, 3000));
    constexpr DWORD kBusyMs = 7000;  // past the 5 s after which Windows counts it as hung
    ASSERT_TRUE(PostMessageW(newQso, sim_common::kBusyRequest, kBusyMs, 0));
    const ULONGLONG busyFrom = GetTickCount64();
    ULONGLONG longest = 0;
    std::size_t length = Shown().size();
    ULONGLONG grewAt = busyFrom;
    while (GetTickCount64() - busyFrom < kBusyMs) {
        const std::size_t now = Shown().size();
        if (now != length) {
            longest = std::max(longest, GetTickCount64() - grewAt);
            length = now;
            grewAt = GetTickCount64();
        }
        Sleep(20);
    }
    EXPECT_LE(longest, 3500u) << "the panel stood still longer than a time limit for Torvel";
    std::printf("[ figure ] MRP40's text stood still at most %llu ms while Torvel was busy\n",
                static_cast<unsigned long long>(longest));
    EXPECT_TRUE(Shows(CallStatus::kDupe));
}

}  // namespace
}  // namespace e2e
