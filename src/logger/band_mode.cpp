#include "logger/band_mode.h"

#include <optional>
#include <string_view>

#include "text/regional_number.h"

namespace logger {

namespace {

// Band edges in kilohertz. Every edge is a whole number of kilohertz, so comparing the
// kilohertz value with them is exact: a frequency on an edge (10150 kHz) is inside,
// which dividing by 1000 and comparing with a binary 10.15 cannot promise.
struct Band {
    double lowKhz;
    double highKhz;
    const char* name;
};

constexpr Band kBands[] = {
    {1800, 2000, "1.8"},     {3500, 4000, "3.5"},     {5250, 5400, "5"},    {7000, 7300, "7"},
    {10000, 10150, "10"},    {14000, 14350, "14"},    {18000, 18168, "18"}, {21000, 21450, "21"},
    {24000, 24990, "24"},    {28000, 29700, "28"},    {50000, 54000, "50"}, {70000, 71000, "70"},
    {144000, 148000, "144"}, {420000, 450000, "432"},
};

// Three-letter keys packed one after another; a key's 1-based position in this text
// picks the mode. Keys shorter than three letters ("CW") match at their key's start.
constexpr char kModeKeys[] = "SSBCWRTTBPSMFSQPSCTSOliMT6THOFELTHRDOMSLOHEL";

// A null mode gives the modem name back unchanged (PSK and MFSK variants).
struct ModeAt {
    std::size_t position;
    const char* mode;
};

constexpr ModeAt kModes[] = {
    {1, "SSB"},    {4, "CW"},        {6, "RTTY"},    {9, nullptr}, {12, nullptr},
    {15, nullptr}, {18, "CONTESTI"}, {21, "OLIVIA"}, {24, "MT63"}, {27, "THOR"},
    {30, "HELL"},  {33, "THRB"},     {36, "DOMINO"}, {39, "HELL"}, {42, "HELL"},
};

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string ModeKey(const std::string& modem) {
    std::string key = modem.substr(0, 3);
    std::size_t first = 0;
    while (first < key.size() && IsBlankOrControl(key[first])) ++first;
    std::size_t last = key.size();
    while (last > first && IsBlankOrControl(key[last - 1])) --last;
    return key.substr(first, last - first);
}

}  // namespace

std::string FrequencyToBand(const std::string& kilohertz) {
    const std::optional<double> khz = text::ParseRegionalNumber(kilohertz);
    if (!khz) return {};
    for (const Band& band : kBands) {
        if (*khz >= band.lowKhz && *khz <= band.highKhz) return band.name;
    }
    return {};
}

std::string ModemToLoggerMode(const std::string& modem) {
    const std::string key = ModeKey(modem);
    if (key.empty()) return {};
    const std::size_t found = std::string_view(kModeKeys).find(key);
    if (found == std::string_view::npos) return {};
    for (const ModeAt& entry : kModes) {
        if (entry.position == found + 1) return entry.mode ? entry.mode : modem;
    }
    return {};
}

}  // namespace logger
