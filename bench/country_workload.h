// The calls, logs and plain records both country benchmarks (native and under Wine) run
// on, the same from the same seeds.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "worked/known_qsos.h"

namespace bench_country {

inline constexpr const char* kPrefixes[] = {
    "DL", "G",  "F",  "I",   "IT9", "EA",  "EA8", "JA", "K",  "W",  "N",   "VE", "VK",
    "ZL", "PY", "LU", "UA",  "UA9", "SP",  "OK",  "OM", "HA", "YO", "LZ",  "SV", "9A",
    "S5", "ON", "PA", "OZ",  "SM",  "LA",  "OH",  "ES", "YL", "LY", "VP8", "ZS", "5B",
    "4X", "A6", "HS", "KG4", "CE",  "CE0", "JW",  "TA", "GM", "XE", "ZP"};
inline constexpr const char* kBands[] = {"160M", "80M", "40M", "30M", "20M",
                                         "17M",  "15M", "12M", "10M", "6M"};
inline constexpr const char* kModes[] = {"CW",    "SSB",    "RTTY",   "FT8",
                                         "PSK31", "OLIVIA", "MFSK16", "FT4"};

// Calls as a log has them: a prefix, a call area, two or three letters, now and then
// a portable form.
inline std::vector<std::string> MakeCalls(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> calls;
    calls.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string call = kPrefixes[random() % std::size(kPrefixes)];
        call += static_cast<char>('0' + random() % 10);
        for (unsigned n = 2 + random() % 2; n > 0; --n)
            call += static_cast<char>('A' + random() % 26);
        switch (random() % 20) {
            case 0:
                call += "/P";
                break;
            case 1:
                call = "EA8/" + call;
                break;
            case 2:
                call += "/MM";
                break;
        }
        calls.push_back(std::move(call));
    }
    return calls;
}

// A log of count QSOs on several bands and modes: with calls drawn from the pool, or
// the calls from first on, each once.
inline std::vector<worked::Qso> MakeLog(const std::vector<std::string>& calls, std::size_t count,
                                        std::uint32_t seed, std::size_t first = SIZE_MAX) {
    std::mt19937 random(seed);
    std::vector<worked::Qso> qsos;
    qsos.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto pick = random() % calls.size();
        qsos.push_back({calls[first == SIZE_MAX ? pick : first + i],
                        kBands[random() % std::size(kBands)],
                        kModes[random() % std::size(kModes)]});
    }
    return qsos;
}

struct PlainRecord {
    std::string call, band, mode;
};

inline std::size_t HeapBytes(const std::string& text) {
    const auto* inside = reinterpret_cast<const char*>(&text);
    const bool onHeap = text.data() < inside || text.data() >= inside + sizeof text;
    return onHeap ? text.capacity() + 1 : 0;
}

// Calls heard on the air: every second one worked before (from logCalls), the others not.
inline std::vector<std::string> HeardCalls(const std::vector<std::string>& logCalls,
                                           std::size_t count) {
    auto heard = MakeCalls(count, 3);
    for (std::size_t i = 0; i < heard.size() && i < logCalls.size(); i += 2) heard[i] = logCalls[i];
    return heard;
}

// The heap bytes of the QSOs kept as plain records of three strings, the baseline of the
// index's memory.
inline std::size_t PlainRecordBytes(const std::vector<worked::Qso>& qsos) {
    std::size_t bytes = 0;
    for (const auto& qso : qsos) {
        const PlainRecord record{std::string(qso.call), std::string(qso.band),
                                 std::string(qso.mode)};
        bytes += sizeof record + HeapBytes(record.call) + HeapBytes(record.band) +
                 HeapBytes(record.mode);
    }
    return bytes;
}

}  // namespace bench_country
