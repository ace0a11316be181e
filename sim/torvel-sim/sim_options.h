// Command-line options of torvel-sim.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace torvel_sim {

struct Options {
    bool contestWindow = true;       // --no-contest clears it
    bool outerWithoutPanel = false;  // --outer-without-panel
    int dxEdits = 9;                 // --dxedits N, 0..9
    std::wstring adifPath;           // --adif PATH; empty: torvel-log.adi beside the exe
    std::wstring eventLogPath;       // --event-log PATH; empty: no event log
    std::optional<POINT> position;   // --pos X,Y of the new-QSO window
    int slowSaveMs = 0;              // --slow-save MS: each save's press waits that long first
    int callLength = 0;              // --call-length N: the callsign keeps at most N; 0: no limit
};

struct ParsedOptions {
    std::optional<Options> options;  // empty when the command line was wrong
    std::wstring error;
};

// args excludes the program name.
ParsedOptions ParseOptions(const std::vector<std::wstring>& args);

inline constexpr const wchar_t* kUsage =
    L"usage: torvel-sim [--no-contest] [--outer-without-panel] [--dxedits N] [--adif PATH]\n"
    L"                  [--event-log PATH] [--pos X,Y] [--slow-save MS]\n"
    L"                  [--call-length N]\n";

}  // namespace torvel_sim
