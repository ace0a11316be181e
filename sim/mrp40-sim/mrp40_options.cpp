#include "mrp40_options.h"

#include "command_line.h"

namespace mrp40_sim {

using sim_common::ParseInt;
using sim_common::ParsePoint;

namespace {

constexpr int kMaxCharactersPerSecond = 100000;

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::wstring>& args) {
    Options options;
    bool haveText = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == L"--text" && hasValue) {
            options.text = args[++i];
            haveText = true;
        } else if (arg == L"--script" && hasValue) {
            options.scriptPath = args[++i];
        } else if (arg == L"--cps" && hasValue) {
            if (!ParseInt(args[++i], 1, kMaxCharactersPerSecond, options.charactersPerSecond))
                return {std::nullopt, L"--cps takes a number from 1 to 100000"};
        } else if (arg == L"--loop") {
            options.loop = true;
        } else if (arg == L"--idle") {
            options.idle = true;
        } else if (arg == L"--pos" && hasValue) {
            POINT p{};
            if (!ParsePoint(args[++i], p)) return {std::nullopt, L"--pos takes X,Y"};
            options.position = p;
        } else {
            return {std::nullopt, L"unknown or incomplete option: " + arg};
        }
    }
    if (haveText && !options.scriptPath.empty())
        return {std::nullopt, L"give either --text or --script, not both"};
    if (!haveText && options.scriptPath.empty()) options.text = kDefaultText;
    return {options, L""};
}

}  // namespace mrp40_sim
