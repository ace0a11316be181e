// The codec's cost per call, each next to a baseline measured in the same iterations:
// building a request against concatenating the same bytes directly, and reading a 5 KB
// base64 reply against copying that reply once. "ratio" is codec time / baseline time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "xmlrpc/reply_reader.h"
#include "xmlrpc/request_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class Work, class Baseline>
void MeasureAgainstBaseline(benchmark::State& state, Work work, Baseline baseline) {
    constexpr int kBatch = 64;
    double workNs = 0;
    double baselineNs = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(work());
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(baseline());
        const auto t2 = Clock::now();
        const std::chrono::duration<double, std::nano> workTime = t1 - t0;
        const std::chrono::duration<double, std::nano> baselineTime = t2 - t1;
        state.SetIterationTime(workTime.count() * 1e-9);
        workNs += workTime.count();
        baselineNs += baselineTime.count();
        calls += kBatch;
    }
    state.counters["ns_per_call"] = workNs / static_cast<double>(calls);
    state.counters["baseline_ns"] = baselineNs / static_cast<double>(calls);
    state.counters["ratio"] = baselineNs > 0 ? workNs / baselineNs : 0;
    state.SetItemsProcessed(calls);
}

void BM_BuildRequest_FlagCall(benchmark::State& state) {
    const std::string method = "main.set_reverse";
    MeasureAgainstBaseline(
        state, [&] { return xmlrpc::BuildRequest(method, xmlrpc::BuildFlagParam(true), ""); },
        [&] {
            return "<?xml version=\"1.0\"?><methodCall><methodName>" + method +
                   "</methodName><params><param><value><boolean>1</boolean></value></param>"
                   "</params></methodCall>";
        });
}
BENCHMARK(BM_BuildRequest_FlagCall)->UseManualTime();

// rx.get_data as Fldigi answers it: 5 KB of base64 wrapped every 72 characters.
std::string FiveKilobyteBase64Reply() {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (int i = 0; i < 5120; ++i) {
        encoded += kAlphabet[(i * 37 + 11) % 64];
        if (i % 72 == 71) encoded += '\n';
    }
    return "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>\r\n\t<value><base64>" +
           encoded + "</base64></value>\r\n</param></params></methodResponse>\r\n";
}

void BM_ReplyValue_Base64_5KB(benchmark::State& state) {
    const std::string reply = FiveKilobyteBase64Reply();
    MeasureAgainstBaseline(
        state, [&] { return xmlrpc::ReplyValue(reply); }, [&] { return std::string(reply); });
}
BENCHMARK(BM_ReplyValue_Base64_5KB)->UseManualTime();

}  // namespace
