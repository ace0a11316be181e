// The bridge, the three simulators and Fldigi's logbook file together, driven from this
// process: the bridge starts the Fldigi simulator itself ("Autostart Fldigi"), so its
// poll tick runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/support/autostarted_run.h"
#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/main_window_parts.h"
#include "e2e/support/windows_probe.h"

namespace e2e {
namespace {

// SetUp deletes this file, and the save test compares its bytes before and after several ticks. It
// lies under the profile folder, not in the run's temp folder, so it would outlast the run.
std::filesystem::path LogbookPath() {
    return std::filesystem::path(ProfileFolder()) / "fldigi.files" / "logs" / "logbook.adi";
}

// Counts the end-of-record markers, matched in upper case only. "<EOR>" cannot overlap itself, so
// stepping one character past a match is enough: "<EOR><EOR>" is found at 0 and 5 and gives 2,
// empty text gives 0.
int Records(const std::string& adif) {
    int n = 0;
    for (std::size_t at = adif.find("<EOR>"); at != std::string::npos;
         at = adif.find("<EOR>", at + 1))
        ++n;
    return n;
}

class PollFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        CloseWindowsOf(L"", L"MRP40 Morse Decoder");
        std::error_code ignored;
        // The error_code overload keeps a missing file from throwing. With the old logbook gone, a
        // call found in it later was logged by this run.
        std::filesystem::remove(LogbookPath(), ignored);
        ASSERT_TRUE(StartAutostartedRun(dir, torvel, bridge, sim));
    }

    void TearDown() override {
        // TearDown also runs when SetUp failed, perhaps before a bridge existed, and after a test
        // that reset it.
        if (bridge) bridge->CloseAndWait(5000);
        CloseDecoderWindows();
    }

    // Milliseconds until pred holds, or -1.
    static long long TimeUntil(const std::function<bool()>& pred, DWORD timeoutMs) {
        // A condition that already holds can give 0, so callers test for >= 0 and not for a true
        // value.
        const ULONGLONG start = GetTickCount64();
        return WaitFor(pred, timeoutMs, 10) ? static_cast<long long>(GetTickCount64() - start) : -1;
    }

    // Members are destroyed in reverse order, so the folder goes after the bridge and Torvel's
    // process.
    TempDir dir{L"poll"};
    Process torvel;
    std::unique_ptr<Bridge> bridge;
    FldigiSimControl sim;
};

TEST_F(PollFlow, FieldsArriveInTorvelWithinTwoTicks) {
    // Each field is a call of its own, so a tick may fall between two of them. The wait therefore
    // asks for all six at once, and its time counts from the last call.
    sim.Call("log.set_call", "DL1ABC");
    sim.Call("log.set_name", "Hans");
    sim.Call("log.set_qth", "Berlin");
    sim.Call("log.set_locator", "JO62QM");
    sim.Call("log.set_rst_in", "579");
    sim.Call("log.set_rst_out", "559");
    const long long ms = TimeUntil(
        [] {
            return TorvelField("TdxButtonEdit", 1) == "DL1ABC" &&
                   TorvelField("TdxEdit", 9) == "Hans" && TorvelField("TdxEdit", 8) == "Berlin" &&
                   TorvelField("TdxEdit", 6) == "JO62QM" &&
                   TorvelField("TRzComboBox", 1) == "579" && TorvelField("TRzComboBox", 2) == "559";
        },
        3000);
    // Must come before the upper limit: a timeout's -1 would pass as less than 1200.
    ASSERT_GE(ms, 0) << "call " << TorvelField("TdxButtonEdit", 1) << " name "
                     << TorvelField("TdxEdit", 9);
    EXPECT_LE(ms, 1200) << "two ticks are 1000 ms";
    std::printf("[ figure ] log fields reached Torvel after %lld ms\n", ms);
}

TEST_F(PollFlow, LoggedQsoIsSavedExactlyOnce) {
    sim.Call("log.set_call", "OK1XYZ");
    // The QSO is logged only once its call has reached Torvel.
    ASSERT_GE(TimeUntil([] { return TorvelField("TdxButtonEdit", 1) == "OK1XYZ"; }, 3000), 0);
    sim.Call("sim.log_qso");
    const std::wstring adif = TorvelSimLog(dir);
    // Asks for exactly one record: if two were written between polls, the wait would time out and
    // fail.
    ASSERT_GE(TimeUntil([&] { return Records(ReadFileBytes(adif)) == 1; }, 3000), 0);
    const std::string logbook = ReadFileBytes(LogbookPath().wstring());
    EXPECT_NE(logbook.find("OK1XYZ"), std::string::npos) << "Fldigi's logbook keeps the QSO";
    EXPECT_GE(TimeUntil([&] { return sim.Call("log.get_call").empty(); }, 2000), 0);
    Sleep(1500);  // three more ticks: still one record
    EXPECT_EQ(Records(ReadFileBytes(adif)), 1);
    EXPECT_NE(ReadFileBytes(adif).find("OK1XYZ"), std::string::npos);
    // Byte for byte the same, so nothing was appended to or rewritten in Fldigi's logbook during
    // those ticks.
    EXPECT_EQ(ReadFileBytes(LogbookPath().wstring()), logbook);
}

TEST_F(PollFlow, DecodedTextAppearsInThePanel) {
    sim.Call("sim.queue_rx", "CQ CQ DE DL1ABC K\n");
    Process mrp40(BinDir() + L"\\mrp40-sim.exe", {L"--text", L"VVV TEST0 ", L"--cps", L"200"});
    EXPECT_GE(TimeUntil(
                  [&] {
                      return TextOf(bridge->Panel()).find(L"CQ CQ DE DL1ABC K") !=
                             std::wstring::npos;
                  },
                  3000),
              0)
        << Utf8(TextOf(bridge->Panel()));
    EXPECT_GE(
        TimeUntil([&] { return TextOf(bridge->Panel()).find(L"VVV TEST0") != std::wstring::npos; },
                  5000),
        0)
        << Utf8(TextOf(bridge->Panel()));
}

TEST_F(PollFlow, DoubleClickedCallsignCopiedIntoTorvel) {
    sim.Call("sim.queue_rx", "CQ DE TEST1/P K\n");
    HWND panel = bridge->Panel();
    ASSERT_GE(TimeUntil([&] { return TextOf(panel).find(L"TEST1/P") != std::wstring::npos; }, 3000),
              0);
    // "Receiving enabled", then "Copy to Callsign (HRD)".
    ASSERT_TRUE(CopyWordFromPanel(*bridge, L"TEST1/P", 2)) << "the copy menu did not open";
    // The whole call is expected: the slash must not end the copied word.
    EXPECT_GE(TimeUntil([] { return TorvelField("TdxButtonEdit", 1) == "TEST1/P"; }, 3000), 0)
        << TorvelField("TdxButtonEdit", 1);
}

TEST_F(PollFlow, FldigiClosingEndsTheBridge) {
    Sleep(700);  // a tick has seen Fldigi
    // Both handles are taken while the windows exist, as the waits below follow them until they
    // are gone.
    HWND window = bridge->Window();
    HWND fldigi = FindWindowW(L"fldigi", nullptr);
    ASSERT_NE(fldigi, nullptr);
    PostMessageW(fldigi, WM_CLOSE, 0, 0);  // as the operator closes Fldigi
    // PostMessage returns at once, so this wait lets the measurement below start when Fldigi's
    // window has gone, not when it was asked to close.
    ASSERT_GE(TimeUntil([&] { return !IsWindow(fldigi); }, 5000), 0);
    // The watch looks once a second.
    const long long ms =
        TimeUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, 5000);
    ASSERT_GE(ms, 0) << "the bridge's window stayed";
    EXPECT_LE(ms, 1500);
    // Starts as a failure value, so an exit code never filled in cannot pass for 0.
    DWORD code = 1;
    ASSERT_TRUE(bridge->Proc().WaitExit(10000, &code));
    EXPECT_EQ(code, 0u);
    std::printf("[ figure ] bridge window closed %lld ms after Fldigi's window went\n", ms);
    // The process has already ended; without a bridge, TearDown skips its close and wait.
    bridge.reset();
}

}  // namespace
}  // namespace e2e
