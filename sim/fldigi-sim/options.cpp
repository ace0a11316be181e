/*
 * Turns the argument list into an Options value in one pass from left to right, starting from the
 * struct's defaults. Switches stand alone, while other options take the next argument as their
 * value; when an option is repeated, the last one wins. The first bad argument ends the parse with
 * a message. The control port is settled only after the loop, because its default depends on the
 * final main port.
 */
#include "options.h"

#include <cwchar>

#include "text_convert.h"

namespace fldigi_sim {

const char kUsage[] =
    "usage: fldigi-sim [--port N] [--control-port M] [--fault MODE] [--slow-ms N]\n"
    "                  [--logbook PATH] [--title TEXT] [--no-rpc] [--no-multicall]\n"
    "                  [--clear-on-save]\n"
    "MODE: none, not-listening, silent, slow, cut, wrong-length, 404, 500, short-batch,\n"
    "      fault-all\n";

namespace {

// Takes plain decimal digits only: a sign, a space or an empty text gives nothing. Both limits are
// inclusive.
std::optional<int> ReadNumber(const std::wstring& text, int low, int high) {
    // Nine digits are at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. Leading zeros count towards the nine.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + (c - L'0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::wstring>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& name = args[i];
        if (name == L"--no-rpc") {
            options.noRpc = true;
            continue;
        }
        if (name == L"--no-multicall") {
            options.noMulticall = true;
            continue;
        }
        if (name == L"--clear-on-save") {
            options.clearOnSave = true;
            continue;
        }
        static const wchar_t* const kWithValue[] = {L"--port",  L"--control-port", L"--slow-ms",
                                                    L"--fault", L"--logbook",      L"--title"};
        bool known = false;
        for (const wchar_t* option : kWithValue) known = known || name == option;
        if (!known) {
            error = "unknown option: " + ToUtf8(name);
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "missing value after " + ToUtf8(name);
            return std::nullopt;
        }
        // Stepping i here keeps the loop from reading the value as an option. The value is taken
        // whatever it looks like: "--title --no-rpc" sets the title to "--no-rpc".
        const std::wstring& value = args[++i];
        std::optional<int> number;
        if (name == L"--port" || name == L"--control-port") {
            number = ReadNumber(value, 1, 65535);
            if (!number) {
                error = "not a port number: " + ToUtf8(value);
                return std::nullopt;
            }
            (name == L"--port" ? options.port : options.controlPort) = *number;
        } else if (name == L"--slow-ms") {
            number = ReadNumber(value, 0, 600000);
            if (!number) {
                error = "not a delay in ms (0-600000): " + ToUtf8(value);
                return std::nullopt;
            }
            options.slowMs = *number;
        } else if (name == L"--fault") {
            std::optional<FaultMode> mode = ParseFaultMode(ToUtf8(value));
            if (!mode) {
                error = "unknown fault mode: " + ToUtf8(value);
                return std::nullopt;
            }
            options.fault = *mode;
        } else if (name == L"--logbook") {
            options.logbook = value;
        } else {
            options.title = value;
        }
    }
    // Port 7362 gives control port 7363. Port 65535 has no successor, so 0 stays and the check
    // below refuses it unless --no-rpc is set.
    if (options.controlPort == 0)
        options.controlPort = options.port == 65535 ? 0 : options.port + 1;
    if (!options.noRpc && (options.controlPort == 0 || options.controlPort == options.port)) {
        error = "the control port must differ from the main port";
        return std::nullopt;
    }
    return options;
}

}  // namespace fldigi_sim
