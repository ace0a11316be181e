// The exchange with Fldigi on a thread of its own, as the program has it: a slow Fldigi
// never holds the tick, its answer is used by a later tick, and a command the operator
// gives meanwhile keeps its place between the rounds of reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"
#include "main/wiring.h"
#include "platform/thread_job_runner.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class AppFldigiWorker : public app_testing::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        torvel = AddTorvel();
        AddFldigiWindow();
        platform::Current().fldigiJobs = runner.get();
        Start();
    }
    void TearDown() override {
        runner.reset();  // what was handed is done before the program's state goes
        platform::Current().fldigiJobs = nullptr;
        AppTest::TearDown();
    }

    // One tick; how long it held the window.
    milliseconds Tick() {
        const auto start = Clock::now();
        app::TimerTimer();
        return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    }
    std::string LoggerCall() { return windows.Text(torvel.Field("TdxButtonEdit", 1)); }

    app_testing::ScriptedFldigi fldigi;
    std::unique_ptr<platform::ThreadJobRunner> runner =
        std::make_unique<platform::ThreadJobRunner>();
    testing_support::NewQsoWindow torvel;
};

// A tick waits for the round it hands a few milliseconds at most; the margins here are
// wide, for machines under load: a tick that waited for this Fldigi would take 1.5 s.
constexpr int kSlowMs = 1500;
constexpr milliseconds kNeverThatLong{700};

TEST_F(AppFldigiWorker, ASlowFldigiNeverHoldsTheTickAndItsAnswerComesWithALaterTick) {
    fldigi.SetText("log.get_call", "DL1ABC");
    fldigi.SetDelayMs(kSlowMs);
    milliseconds longest{0};
    int ticks = 0;
    const auto start = Clock::now();
    while (LoggerCall() != "DL1ABC" && Clock::now() - start < milliseconds(10 * kSlowMs)) {
        longest = std::max(longest, Tick());
        ++ticks;
        // Until the answer is back nothing is known: no state, nothing written.
        if (LoggerCall() != "DL1ABC") {
            EXPECT_EQ(TxRx().Caption(), "--");
        }
        std::this_thread::sleep_for(milliseconds(100));
    }
    EXPECT_EQ(LoggerCall(), "DL1ABC");
    EXPECT_EQ(TxRx().Caption(), "RX");
    EXPECT_GT(ticks, 2) << "the answer came with the tick that asked";
    EXPECT_LT(longest, kNeverThatLong);
}

// A call copied while a round of reads is under way: the round read Fldigi's old call, so
// it is not written back over the copied one; the next round reads the copied call.
TEST_F(AppFldigiWorker, ACommandGivenDuringARoundKeepsItsPlaceAfterIt) {
    fldigi.SetText("log.get_call", "DL1ABC");
    Tick();  // a quick Fldigi: its answer comes with this tick
    ASSERT_EQ(LoggerCall(), "DL1ABC");

    fldigi.SetDelayMs(kSlowMs / 3);
    fldigi.Forget();
    Tick();  // hands a round that reads DL1ABC
    app::CopyToCallsign("TEST1/P");
    ASSERT_EQ(LoggerCall(), "TEST1/P");
    const auto start = Clock::now();
    while (fldigi.Count("log.get_call") < 2 && Clock::now() - start < milliseconds(5 * kSlowMs)) {
        Tick();
        EXPECT_EQ(LoggerCall(), "TEST1/P") << "the round from before the copy wrote its call";
        std::this_thread::sleep_for(milliseconds(50));
    }
    std::this_thread::sleep_for(milliseconds(kSlowMs / 3 + 100));
    Tick();
    EXPECT_EQ(LoggerCall(), "TEST1/P");
    const std::vector<std::string> methods = fldigi.Methods();
    const auto at = [&](const std::string& method) {
        return std::find(methods.begin(), methods.end(), method) - methods.begin();
    };
    EXPECT_LT(at("log.get_call"), at("log.set_call"));
    EXPECT_EQ(fldigi.Count("log.set_call"), 1);
}

}  // namespace
