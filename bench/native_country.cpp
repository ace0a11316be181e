// The country file and the known-QSO index, each next to a baseline measured in the same
// iterations: reading the built-in file into its tables against copying its bytes once;
// a call resolved and given its status against looking the call up in a plain hash set
// of the log's calls; the index's heap bytes for 100,000 + 100,000 QSOs against the same
// QSOs kept as records of three strings. "ratio" is work / baseline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "country/built_in_country_file.h"
#include "country/country_table.h"
#include "country_workload.h"
#include "worked/call_status.h"
#include "worked/known_qsos.h"

namespace {

using bench_country::MakeCalls;
using bench_country::MakeLog;
using bench_country::PlainRecordBytes;

using Clock = std::chrono::steady_clock;

void BM_CountryFile_Load(benchmark::State& state) {
    const std::string_view text = country::BuiltInCountryFile();
    double loadNs = 0, copyNs = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::string error;
        auto table = country::CountryTable::Parse(text, error);
        const auto t1 = Clock::now();
        std::string copy(text);
        benchmark::DoNotOptimize(copy.data());
        const auto t2 = Clock::now();
        bytes = table->MemoryBytes();
        loadNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        copyNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadNs / n / 1e6;
    state.counters["copy_ms"] = copyNs / n / 1e6;
    state.counters["ratio"] = loadNs / copyNs;
    state.counters["table_MB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["file_MB"] = static_cast<double>(text.size()) / (1 << 20);
}
BENCHMARK(BM_CountryFile_Load)->UseManualTime()->Unit(benchmark::kMillisecond);

const country::CountryTable& Table() {
    static const country::CountryTable table = [] {
        std::string error;
        return country::CountryTable::Parse(country::BuiltInCountryFile(), error).value();
    }();
    return table;
}

void BM_CallStatus_AgainstHashSetLookup(benchmark::State& state) {
    const auto logCalls = MakeCalls(60'000, 1);
    const auto qsos = MakeLog(logCalls, 200'000, 2);
    worked::KnownQsos log(Table());
    log.Add(qsos);
    std::unordered_set<std::string> plain(logCalls.begin(), logCalls.end());
    const auto heard = bench_country::HeardCalls(logCalls, 5'000);

    double statusNs = 0, lookupNs = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const auto& call : heard)
            benchmark::DoNotOptimize(worked::StandingOf(log, call, "20M", "FT8").status);
        const auto t1 = Clock::now();
        for (const auto& call : heard) benchmark::DoNotOptimize(plain.count(call));
        const auto t2 = Clock::now();
        statusNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        lookupNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        calls += static_cast<std::int64_t>(heard.size());
    }
    state.counters["us_per_call"] = statusNs / static_cast<double>(calls) / 1e3;
    state.counters["baseline_us"] = lookupNs / static_cast<double>(calls) / 1e3;
    state.counters["ratio"] = statusNs / lookupNs;
}
BENCHMARK(BM_CallStatus_AgainstHashSetLookup)->UseManualTime();

// range(0) 0: calls drawn from a pool of 60,000, as a busy station's log repeats them;
// 1: every QSO with a call of its own, the most the index can hold for 200,000 QSOs.
void BM_KnownQsos_TwoLogsOf100000(benchmark::State& state) {
    const bool eachCallOnce = state.range(0) == 1;
    const auto calls = MakeCalls(eachCallOnce ? 200'000 : 60'000, 4);
    const auto exported = MakeLog(calls, 100'000, 5, eachCallOnce ? 0 : SIZE_MAX);
    const auto logbook = MakeLog(calls, 100'000, 6, eachCallOnce ? 100'000 : SIZE_MAX);
    std::size_t indexBytes = 0, keys = 0;
    double addNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        worked::KnownQsos log(Table());
        log.Add(exported);
        log.Add(logbook);
        const auto t1 = Clock::now();
        indexBytes = log.MemoryBytes();
        keys = log.KeyCount();
        addNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const std::size_t recordBytes = PlainRecordBytes(exported) + PlainRecordBytes(logbook);
    state.counters["index_MB"] = static_cast<double>(indexBytes) / (1 << 20);
    state.counters["records_MB"] = static_cast<double>(recordBytes) / (1 << 20);
    state.counters["ratio"] = static_cast<double>(indexBytes) / static_cast<double>(recordBytes);
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["add_ms"] = addNs / static_cast<double>(state.iterations()) / 1e6;
}
BENCHMARK(BM_KnownQsos_TwoLogsOf100000)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
