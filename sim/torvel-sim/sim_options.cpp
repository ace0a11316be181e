/*
 * Turns the command line into Options, starting from the defaults and reading left to right, so
 * that a repeated option's last value wins. The first bad argument ends the parse with an error
 * text and no options.
 */
#include "sim_options.h"

#include <windows.h>

#include "command_line.h"

namespace torvel_sim {

using sim_common::ParseInt;
using sim_common::ParsePoint;

ParsedOptions ParseOptions(const std::vector<std::wstring>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        // An option that needs a value but stands last fails its hasValue test and ends in the
        // final else, reported as unknown or incomplete. The value is taken as it is: --adif
        // --no-contest gives a file path of --no-contest.
        const bool hasValue = i + 1 < args.size();
        if (arg == L"--no-contest") {
            options.contestWindow = false;
        } else if (arg == L"--outer-without-panel") {
            options.outerWithoutPanel = true;
        } else if (arg == L"--dxedits" && hasValue) {
            if (!ParseInt(args[++i], 0, 9, options.dxEdits))
                return {std::nullopt, L"--dxedits takes a number from 0 to 9"};
        } else if (arg == L"--adif" && hasValue) {
            options.adifPath = args[++i];
        } else if (arg == L"--event-log" && hasValue) {
            options.eventLogPath = args[++i];
        } else if (arg == L"--pos" && hasValue) {
            POINT p{};
            if (!ParsePoint(args[++i], p)) return {std::nullopt, L"--pos takes X,Y"};
            options.position = p;
        } else if (arg == L"--slow-save" && hasValue) {
            if (!ParseInt(args[++i], 0, 3600000, options.slowSaveMs))
                return {std::nullopt, L"--slow-save takes milliseconds from 0 to 3600000"};
        } else if (arg == L"--call-length" && hasValue) {
            if (!ParseInt(args[++i], 1, 255, options.callLength))
                return {std::nullopt, L"--call-length takes a number from 1 to 255"};
        } else {
            return {std::nullopt, L"unknown or incomplete option: " + arg};
        }
    }
    return {options, L""};
}

}  // namespace torvel_sim
