#include "mrp40_options.h"

#include <cwchar>

namespace mrp40_sim {

namespace {

constexpr int kMaxCharactersPerSecond = 100000;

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
