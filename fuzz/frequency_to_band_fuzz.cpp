// Any text, under either regional decimal separator, gives one of the band names or
// nothing, and never fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "logger/band_mode.h"
#include "platform/memory/fake_number_format.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::memory::FakeNumberFormat numbers;
    static const std::set<std::string> kBands = {"",   "1.8", "3.5", "5",  "7",  "10",  "14", "18",
                                                 "21", "24",  "28",  "50", "70", "144", "432"};
    platform::Current().numbers = &numbers;
    if (size == 0) return 0;
    // The first byte picks the regional settings, the rest is the text.
    const bool comma = (data[0] & 1) != 0;
    numbers.decimal = comma ? ',' : '.';
    numbers.thousand = comma ? '.' : ',';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (kBands.count(logger::FrequencyToBand(text)) == 0) std::abort();
    return 0;
}
