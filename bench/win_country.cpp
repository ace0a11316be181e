// The country file and the known-QSO index in the program's own build, each next to a
// baseline measured in the same run: reading the built-in file into its tables against
// copying its bytes; a call resolved and given its status against a lookup in a plain
// hash set of the log's calls; the index's heap bytes for 100,000 + 100,000 QSOs against
// the same QSOs as records of three strings. "ratio" is work / baseline.
// Then the index is filled in runs of 4096 QSOs and the longest run is given.
//   win_country
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <span>
#include <string>
#include <unordered_set>

#include "country/built_in_country_file.h"
#include "country/country_table.h"
#include "country_workload.h"
#include "worked/call_status.h"
#include "worked/known_qsos.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

country::CountryTable MeasureLoad() {
    constexpr int kRuns = 50;
    const std::string_view text = country::BuiltInCountryFile();
    double loadMs = 0, copyMs = 0;
    std::string error;
    auto table = country::CountryTable::Parse(text, error).value();
    for (int i = 0; i < kRuns; ++i) {
        auto start = Clock::now();
        table = country::CountryTable::Parse(text, error).value();
        loadMs += MillisecondsSince(start);
        start = Clock::now();
        std::string copy(text);
        copyMs += MillisecondsSince(start) + (copy.empty() ? 1 : 0);
    }
    std::printf(
        "country file load: %.2f ms, plain copy %.3f ms, ratio %.0f; table %.2f MB "
        "(file %.2f MB)\n",
        loadMs / kRuns, copyMs / kRuns, loadMs / copyMs,
        static_cast<double>(table.MemoryBytes()) / (1 << 20),
        static_cast<double>(text.size()) / (1 << 20));
    return table;
}

void MeasureStatus(const country::CountryTable& table) {
    constexpr int kRounds = 20;
    const auto logCalls = bench_country::MakeCalls(60'000, 1);
    worked::KnownQsos log(table);
    log.Add(bench_country::MakeLog(logCalls, 200'000, 2));
    const std::unordered_set<std::string> plain(logCalls.begin(), logCalls.end());
    const auto heard = bench_country::HeardCalls(logCalls, 5'000);
    double statusMs = 0, lookupMs = 0;
    std::size_t sink = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto start = Clock::now();
        for (const auto& call : heard)
            sink += static_cast<std::size_t>(worked::StandingOf(log, call, "20M", "FT8").status);
        statusMs += MillisecondsSince(start);
        start = Clock::now();
        for (const auto& call : heard) sink += plain.count(call);
        lookupMs += MillisecondsSince(start);
    }
    const double calls = static_cast<double>(heard.size()) * kRounds;
    std::printf(
        "call resolved and given its status: %.3f us, hash-set lookup %.3f us, "
        "ratio %.1f (%zu)\n",
        statusMs * 1e3 / calls, lookupMs * 1e3 / calls, statusMs / lookupMs, sink % 10);
}

void MeasureIndex(const country::CountryTable& table, bool eachCallOnce) {
    const auto calls = bench_country::MakeCalls(eachCallOnce ? 200'000 : 60'000, 4);
    const auto exported = bench_country::MakeLog(calls, 100'000, 5, eachCallOnce ? 0 : SIZE_MAX);
    const auto logbook =
        bench_country::MakeLog(calls, 100'000, 6, eachCallOnce ? 100'000 : SIZE_MAX);
    // Added in runs of 4096, as a window's thread would between its messages: the total
    // and the longest run.
    constexpr std::size_t kRun = 4096;
    worked::KnownQsos log(table);
    double addMs = 0, longestRunMs = 0;
    for (const auto* qsos : {&exported, &logbook}) {
        for (std::size_t at = 0; at < qsos->size(); at += kRun) {
            const auto start = Clock::now();
            log.Add(std::span(*qsos).subspan(at, std::min(kRun, qsos->size() - at)));
            const double runMs = MillisecondsSince(start);
            addMs += runMs;
            longestRunMs = std::max(longestRunMs, runMs);
        }
    }
    const double indexMb = static_cast<double>(log.MemoryBytes()) / (1 << 20);
    const double recordMb = static_cast<double>(bench_country::PlainRecordBytes(exported) +
                                                bench_country::PlainRecordBytes(logbook)) /
                            (1 << 20);
    std::printf(
        "index of 100,000 + 100,000 QSOs (%s): %.2f MB, plain records %.2f MB, "
        "ratio %.2f; %zu keys added in %.0f ms, the longest run of 4096 QSOs %.1f ms\n",
        eachCallOnce ? "each call once" : "60,000 calls", indexMb, recordMb, indexMb / recordMb,
        log.KeyCount(), addMs, longestRunMs);
}

}  // namespace

int main() {
    const country::CountryTable table = MeasureLoad();
    MeasureStatus(table);
    MeasureIndex(table, false);
    MeasureIndex(table, true);
    return 0;
}
