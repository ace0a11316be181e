#include "sim_options.h"

#include <windows.h>

#include <cwchar>

namespace torvel_sim {

namespace {

bool ParseInt(const std::wstring& text, int low, int high, int& out) {
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    long value = std::wcstol(text.c_str(), &end, 10);
    if (*end != L'\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParsePoint(const std::wstring& text, POINT& out) {
    size_t comma = text.find(L',');
    if (comma == std::wstring::npos) return false;
    int x = 0, y = 0;
    if (!ParseInt(text.substr(0, comma), -32000, 32000, x) ||
        !ParseInt(text.substr(comma + 1), -32000, 32000, y))
        return false;
    out = POINT{x, y};
    return true;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::wstring>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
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
        } else {
            return {std::nullopt, L"unknown or incomplete option: " + arg};
        }
    }
    return {options, L""};
}

}  // namespace torvel_sim
