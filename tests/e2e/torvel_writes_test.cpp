// What the bridge's tick writes into Torvel, seen from outside with the real program, the
// Fldigi simulator and torvel-sim: a word the operator copied into a field stays until
// Fldigi's value for it changes, and a Torvel that stops answering for a while holds each
// tick for one time limit at most.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "../../sim/common/busy_request.h"
#include "e2e/support/autostarted_run.h"
#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/main_window_parts.h"
#include "e2e/support/windows_probe.h"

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

}  // namespace
}  // namespace e2e
