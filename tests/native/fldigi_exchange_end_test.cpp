// The program's end with the exchange with Fldigi on its own thread: within its budget the
// job under way ends and the clear after the last save is tried once; every other command
// still waiting is dropped and named; a Fldigi that never answers holds nothing longer.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app_scripted_fldigi.h"
#include "companions/fldigi_exchange.h"
#include "companions/fldigi_rpc.h"
#include "guarded_clear_cases.h"
#include "loopback_http_server.h"
#include "platform/memory/fake_clock.h"
#include "platform/memory/fake_number_format.h"
#include "platform/platform.h"
#include "platform/thread_job_runner.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Texts = std::vector<std::string>;

constexpr std::uint32_t kBudgetMs = 2500;  // as the program gives it

class FldigiExchangeEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::Current();
        platform::Current().clock = &clock;
        platform::Current().numbers = &numbers;
        clock.Set(100000);
        companions::ResetFldigiRpc();
        companions::ResetFldigiExchange();
        platform::Current().fldigiJobs = runner.get();
    }
    void TearDown() override {
        runner.reset();
        companions::ResetFldigiExchange();
        companions::ResetFldigiRpc();
        platform::Current() = saved_;
    }
    // A round of reads, then the operator's commands and the clear after a save.
    void HandJobs() {
        ASSERT_TRUE(companions::HandFldigiRound(companions::TickReads(true, true), 1));
        companions::HandFldigiCommand("the reverse setting",
                                      [] { companions::FldigiSetReverse(true); });
        companions::HandFldigiCommand("the clearing of the receive text",
                                      companions::FldigiClearRx);
        companions::HandFldigiCommand(
            "the clear after DL1ABC",
            [] { companions::FldigiClearLogHolding(guarded_clear::kSaved); },
            companions::AtEnd::kTriedOnce);
        companions::HandFldigiCommand("the copy of Petr", [] {
            companions::FldigiSetLogField(companions::FldigiLogField::kName, "Petr");
        });
    }
    milliseconds End(Texts& dropped) {
        const auto start = Clock::now();
        dropped = companions::BeginFldigiExchangeEnd(kBudgetMs);
        companions::FinishFldigiExchangeEnd();
        return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    }

    platform::memory::FakeClock clock;
    platform::memory::FakeNumberFormat numbers;
    std::unique_ptr<platform::ThreadJobRunner> runner =
        std::make_unique<platform::ThreadJobRunner>();

  private:
    platform::Backends saved_;
};

// Fldigi takes every request and never answers: the round under way waits out its limit,
// the clear is tried in what is left, and the end comes within the budget.
TEST_F(FldigiExchangeEnd, AFldigiThatNeverAnswersHoldsTheEndForItsBudgetOnly) {
    loopback::LoopbackHttpServer silent([](const loopback::Request&) {
        return loopback::Reply{loopback::Reply::Kind::kSilent, {}, 0};
    });
    companions::SetFldigiPort(silent.Port());
    HandJobs();
    const auto handed = Clock::now();
    while (silent.RequestCount() == 0 && Clock::now() - handed < milliseconds(1000)) {
        std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_EQ(silent.RequestCount(), 1u) << "the round is under way";

    Texts dropped;
    const milliseconds took = End(dropped);
    EXPECT_EQ(dropped, (Texts{"the reverse setting", "the clearing of the receive text",
                              "the copy of Petr"}));
    EXPECT_LE(took.count(), kBudgetMs + 200);
    EXPECT_TRUE(runner->Ended());
    // The round's batch, then the clear's read of the log fields, once; nothing else.
    const std::vector<loopback::Request> requests = silent.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "system.multicall");
    EXPECT_NE(requests[1].body.find("log.get_rst_out"), std::string::npos);
    std::printf("[ end    ] with a silent Fldigi: %lld ms\n", static_cast<long long>(took.count()));
    companions::SetFldigiPort(companions::kDefaultFldigiPort);
}

// With a Fldigi that answers, the end is as quick as the clear after the last save, which
// empties the fields still holding that QSO.
TEST_F(FldigiExchangeEnd, AnAnsweringFldigiGetsTheClearAfterTheLastSaveAtOnce) {
    app_testing::ScriptedFldigi fldigi;
    fldigi.KeepLogFieldsAsFldigiDoes();
    for (std::size_t i = 0; i < guarded_clear::kSaved.size(); ++i) {
        const char* getters[] = {"log.get_call",    "log.get_name",   "log.get_qth",
                                 "log.get_locator", "log.get_rst_in", "log.get_rst_out"};
        fldigi.SetText(getters[i], guarded_clear::kSaved[i]);
    }
    fldigi.SetDelayMs(300);  // so that the commands are still waiting at the end
    HandJobs();
    Texts dropped;
    const milliseconds took = End(dropped);
    EXPECT_EQ(dropped.size(), 3u);
    EXPECT_LE(took.count(), 1500);
    EXPECT_TRUE(runner->Ended());
    EXPECT_EQ(fldigi.Count("log.clear"), 1);
    EXPECT_EQ(fldigi.Count("main.set_reverse"), 0);
    EXPECT_EQ(fldigi.Count("log.set_name"), 0);
}

}  // namespace
