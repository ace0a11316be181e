// Any modem name gives a fixed mode, the name itself, or nothing, and never fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "logger/band_mode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::set<std::string> kModes = {
        "", "SSB", "CW", "RTTY", "CONTESTI", "OLIVIA", "MT63", "THOR", "HELL", "THRB", "DOMINO"};
    const std::string modem(reinterpret_cast<const char*>(data), size);
    const std::string mode = logger::ModemToLoggerMode(modem);
    if (mode != modem && kModes.count(mode) == 0) std::abort();
    return 0;
}
