#include "logger/band_mode.h"

#include <optional>
#include <string_view>

#include "platform/platform.h"
#include "text/ascii_case.h"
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
    const char* adif;  // the band as ADIF names it
};

constexpr Band kBands[] = {
    {1800, 2000, "1.8", "160M"},   {3500, 4000, "3.5", "80M"},      {5250, 5400, "5", "60M"},
    {7000, 7300, "7", "40M"},      {10000, 10150, "10", "30M"},     {14000, 14350, "14", "20M"},
    {18000, 18168, "18", "17M"},   {21000, 21450, "21", "15M"},     {24000, 24990, "24", "12M"},
    {28000, 29700, "28", "10M"},   {50000, 54000, "50", "6M"},      {70000, 71000, "70", "4M"},
    {144000, 148000, "144", "2M"}, {420000, 450000, "432", "70CM"},
};

// A modem family, by the first three letters of its names (without regard to letter
// case), and Torvel's mode for it; a null mode gives the modem name back unchanged, for
// the families whose every member is a mode of its own (BPSK31, 8PSK125, MFSK16, ...).
// The names are Fldigi's own (modem.get_names), with "-" and "_" removed.
struct ModeFamily {
    const char* key;
    const char* mode;
};

constexpr ModeFamily kFamilies[] = {
    {"SSB", "SSB"},   {"CW", "CW"},     {"CWR", "CW"},       {"RTT", "RTTY"},     {"BPS", nullptr},
    {"QPS", nullptr}, {"8PS", nullptr}, {"PSK", nullptr},    {"MFS", nullptr},    {"FSQ", nullptr},
    {"IFK", nullptr}, {"OFD", nullptr}, {"CTS", "CONTESTI"}, {"CON", "CONTESTI"}, {"OLI", "OLIVIA"},
    {"MT6", "MT63"},  {"THO", "THOR"},  {"THR", "THRB"},     {"DOM", "DOMINO"},   {"FEL", "HELL"},
    {"SLO", "HELL"},  {"HEL", "HELL"},  {"FSK", "HELL"},
};

// ADIF's names for Fldigi's BPSK modems, which Fldigi's logbook holds as their MODE (or a
// SUBMODE of PSK) instead of the modem's own name. Every other modem's logbook name gives
// the same logger mode as the modem's own name (the family, or the name itself).
struct AdifModemName {
    const char* adif;
    const char* modem;
};

constexpr AdifModemName kAdifModemNames[] = {
    {"PSK31", "BPSK31"},   {"PSK63", "BPSK63"},   {"PSK63F", "BPSK63F"},   {"PSK125", "BPSK125"},
    {"PSK250", "BPSK250"}, {"PSK500", "BPSK500"}, {"PSK1000", "BPSK1000"},
};

std::string ModemOfAdifName(const std::string& name) {
    for (const AdifModemName& known : kAdifModemNames) {
        if (name == known.adif) return known.modem;
    }
    return name;
}

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

std::string ModeKey(const std::string& modem) {
    std::string key = modem.substr(0, 3);
    std::size_t first = 0;
    while (first < key.size() && IsBlankOrControl(key[first])) ++first;
    std::size_t last = key.size();
    while (last > first && IsBlankOrControl(key[last - 1])) --last;
    return text::AsciiUpper(std::string_view(key).substr(first, last - first));
}

}  // namespace

std::string AdifBandOfKilohertz(double khz) {
    for (const Band& band : kBands) {
        if (khz >= band.lowKhz && khz <= band.highKhz) return band.adif;
    }
    return {};
}

std::string AdifBandOfLoggerFrequency(const std::string& shown) {
    const std::string_view text = WithoutBlanks(shown);
    for (const Band& band : kBands) {
        if (text == band.name) return band.adif;
    }
    auto& numbers = platform::Numbers();
    const std::optional<double> khz = text::ParseRegionalNumber(
        std::string(text), {numbers.DecimalSeparator(), numbers.ThousandSeparator()});
    return khz ? AdifBandOfKilohertz(*khz) : std::string();
}

std::string FrequencyToBand(const std::string& kilohertz) {
    auto& numbers = platform::Numbers();
    const std::optional<double> khz = text::ParseRegionalNumber(
        kilohertz, {numbers.DecimalSeparator(), numbers.ThousandSeparator()});
    if (!khz) return {};
    for (const Band& band : kBands) {
        if (*khz >= band.lowKhz && *khz <= band.highKhz) return band.name;
    }
    return {};
}

std::string ModemToLoggerMode(const std::string& modem) {
    const std::string key = ModeKey(modem);
    for (const ModeFamily& family : kFamilies) {
        if (key == family.key) return family.mode ? family.mode : modem;
    }
    return {};
}

std::string RecordToLoggerMode(const std::string& mode, const std::string& submode) {
    const std::string fromSubmode = ModemToLoggerMode(ModemOfAdifName(submode));
    if (!fromSubmode.empty()) return fromSubmode;
    return ModemToLoggerMode(ModemOfAdifName(mode));
}

std::string LoggerModeOfShownMode(const std::string& shown) {
    return RecordToLoggerMode(text::AsciiUpper(WithoutBlanks(shown)), "");
}

}  // namespace logger
