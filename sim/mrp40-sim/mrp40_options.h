// Command-line options of mrp40-sim.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace mrp40_sim {

struct Options {
    std::wstring text;              // --text T (converted to the ANSI code page)
    std::wstring scriptPath;        // --script FILE (bytes as they are)
    int charactersPerSecond = 10;   // --cps N
    bool loop = false;              // --loop: start again at the end
    bool idle = false;              // --idle: do not type until "Type" is pressed
    std::optional<POINT> position;  // --pos X,Y
};

struct ParsedOptions {
    std::optional<Options> options;  // empty when the command line was wrong
    std::wstring error;
};

// args excludes the program name.
ParsedOptions ParseOptions(const std::vector<std::wstring>& args);

inline constexpr const wchar_t* kUsage =
    L"usage: mrp40-sim [--text TEXT | --script FILE] [--cps N] [--loop] [--idle] [--pos X,Y]\n";

// Typed when neither --text nor --script is given.
inline constexpr const wchar_t* kDefaultText = L"CQ CQ CQ DE TEST0 TEST0 TEST0 PSE K ";

}  // namespace mrp40_sim
