// A country file an operator put beside the program is any bytes: random files and calls
// through the reader, the resolution of calls and the status of calls against a log of
// them. Checks that a file read is one whose lookups land on its own entities, and that
// every call gets one of the statuses.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "country/call_country.h"
#include "country/country_table.h"
#include "worked/call_status.h"
#include "worked/known_qsos.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string file = input.ConsumeRandomLengthString(4096);
    std::string error;
    const auto table = country::CountryTable::Parse(file, error);
    Check(table.has_value() == error.empty());
    if (!table) return 0;

    std::vector<std::string> calls;
    while (input.remaining_bytes() > 0 && calls.size() < 16)
        calls.push_back(input.ConsumeRandomLengthString(24));
    std::vector<worked::Qso> qsos;
    for (std::size_t i = 0; i < calls.size(); i += 2) qsos.push_back({calls[i], "20M", "CW"});
    worked::KnownQsos log(*table);
    log.Add(qsos);
    for (const auto& call : calls) {
        if (const auto country = country::CountryOfCall(*table, call)) {
            Check(country->entity < table->EntityCount());
            Check(country->dxcc_entity < table->EntityCount());
        }
        const auto standing = worked::StandingOf(log, call, "20M", "CW");
        Check(!worked::StatusName(standing.status).empty());
        worked::CountryInWords(*table, standing);  // any standing has words, or none
    }
    return 0;
}
