// Replies that lie, against the whole program: a batch answered one place short, and a
// decoder that sends one line of 120 KB without a space. The bridge's window is watched
// from outside all the while: it keeps answering, its memory stays flat, and nothing of a
// lying reply lands in the wrong field.
#include <windows.h>
// After windows.h.
#include <gtest/gtest.h>
#include <psapi.h>

#include <cstdio>
#include <memory>
#include <string>

#include "e2e/support/autostarted_run.h"
#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/fault_companions.h"
#include "e2e/support/fault_gui_sampler.h"
#include "e2e/support/windows_probe.h"

namespace e2e {
namespace {

// The window answers another program within this, however the peer lies.
constexpr double kMaxWaitMs = 500;

double WorkingSetMb(const Process& process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process.Handle(), &counters, sizeof counters)) return -1;
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

class HostileReplies : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(StartAutostartedRun(dir, torvel, bridge, sim)); }
    void TearDown() override {
        SetSimFault("none");
        if (bridge && !bridge->CloseAndWait(5000)) bridge->Proc().Kill();
        bridge.reset();
        CloseWindowsOf(L"fldigi", L"");
    }

    void SetStation(const char* call, const char* name, const char* locator, const char* rst) {
        sim.Call("log.set_call", call);
        sim.Call("log.set_name", name);
        sim.Call("log.set_locator", locator);
        sim.Call("log.set_rst_in", rst);
    }
    bool TorvelShows(const char* call, const char* name, const char* locator, const char* rst) {
        return TorvelField("TdxButtonEdit", 1) == call && TorvelField("TdxEdit", 9) == name &&
               TorvelField("TdxEdit", 6) == locator && TorvelField("TRzComboBox", 1) == rst;
    }

    TempDir dir{L"hostile"};
    Process torvel;
    std::unique_ptr<Bridge> bridge;
    FldigiSimControl sim;
};

// Read by position, a batch one place short put the name into the call and the locator
// into the report. It is no answer: the reads go one call each, and every field keeps its
// own value, also while the station changes.
TEST_F(HostileReplies, ABatchOnePlaceShortPutsNothingIntoTheWrongField) {
    SetStation("DL1ABC", "Good Name", "JO62QM", "579");
    ASSERT_TRUE(WaitFor([&] { return TorvelShows("DL1ABC", "Good Name", "JO62QM", "579"); }, 5000));
    GuiWaitSampler sampler(bridge->Window());
    ASSERT_TRUE(SetSimFault("short-batch"));
    Sleep(1000);
    SetStation("OK2SLO", "Petr", "JN89HF", "599");
    bool moved = false;
    std::string wrong;
    for (int i = 0; i < 40; ++i) {  // 4 s, eight ticks
        const std::string call = TorvelField("TdxButtonEdit", 1);
        const std::string rst = TorvelField("TRzComboBox", 1);
        if ((call != "DL1ABC" && call != "OK2SLO") || (rst != "579" && rst != "599")) {
            wrong = "call '" + call + "' report '" + rst + "'";
        }
        moved = moved || TorvelShows("OK2SLO", "Petr", "JN89HF", "599");
        Sleep(100);
    }
    const WaitFigures waits = sampler.Stop();
    EXPECT_TRUE(moved) << "the station did not reach Torvel through single calls";
    EXPECT_EQ(wrong, "") << "a value landed in another field";
    EXPECT_LE(waits.maxMs, kMaxWaitMs);
    std::printf("[ figures  ] batch one place short: window wait max %.0f ms, median %.1f ms\n",
                waits.maxMs, waits.medianMs);
}

// A stuck decoder's line without a space is broken into panel lines: the window keeps
// answering and its memory does not grow with the line.
TEST_F(HostileReplies, A120KbLineWithoutSpacesIsBrokenAndTheWindowKeepsAnswering) {
    sim.Call("sim.queue_rx", "CQ CQ DE DL1ABC\n");
    const HWND panel = bridge->Panel();
    ASSERT_TRUE(WaitFor(
        [&] { return TextWithin(panel, 2000).value_or(L"").find(L"DL1ABC") != std::wstring::npos; },
        5000));
    const double before = WorkingSetMb(bridge->Proc());
    GuiWaitSampler sampler(bridge->Window());
    const std::string piece(4096, 'X');
    for (int i = 0; i < 30; ++i) {  // 120 KB, about 8 KB a tick
        sim.Call("sim.queue_rx", piece);
        Sleep(250);
    }
    sim.Call("sim.queue_rx", "\nEND\n");
    std::wstring text;
    ASSERT_TRUE(WaitFor(
        [&] {
            text = TextWithin(panel, 2000).value_or(L"");
            return text.find(L"END") != std::wstring::npos;
        },
        10000));
    const WaitFigures waits = sampler.Stop();
    const double after = WorkingSetMb(bridge->Proc());

    std::size_t longest = 0, xs = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos) end = text.size();
        longest = std::max(longest, end - start);
        xs += text.compare(start, 1, L"X") == 0 ? end - start : 0;
        start = end + 2;
    }
    EXPECT_EQ(xs, 30 * piece.size()) << "every byte of the line is shown, none twice";
    EXPECT_LE(longest, 200u);
    EXPECT_LE(waits.maxMs, kMaxWaitMs);
    // Unbroken, such a line took the process to 2.5 GB; broken, it costs what 600 lines of
    // text cost the panel.
    EXPECT_LT(after - before, 8.0) << "working set " << before << " -> " << after << " MB";
    std::printf(
        "[ figures  ] 120 KB without a space: longest panel line %zu, window wait max %.0f ms, "
        "median %.1f ms, working set %.1f -> %.1f MB\n",
        longest, waits.maxMs, waits.medianMs, before, after);
}

}  // namespace
}  // namespace e2e
