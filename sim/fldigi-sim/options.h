// The command line of fldigi-sim.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fault_mode.h"

namespace fldigi_sim {

struct Options {
    int port = 7362;
    int controlPort = 0;  // 0: the main port + 1
    FaultMode fault = FaultMode::kNone;
    int slowMs = 2000;
    std::wstring logbook;  // empty: the profile's fldigi.files\logs\logbook.adi
    bool noRpc = false;
    bool noMulticall = false;  // answer system.multicall as an unknown method
    bool clearOnSave = false;  // fldigi's "Clear log fields on save"
    std::wstring title = L"fldigi-sim";
};

extern const char kUsage[];

// Reads the arguments after the program name; on a bad argument returns nothing and
// says why in `error`.
std::optional<Options> ParseOptions(const std::vector<std::wstring>& args, std::string& error);

}  // namespace fldigi_sim
