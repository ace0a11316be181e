/*
 * Turns the process's command line into strings, numbers and points, and reports errors as text.
 */
#include "command_line.h"

// after windows.h, which it needs
#include <shellapi.h>

#include <cwchar>

namespace sim_common {

std::vector<std::wstring> CommandLineArguments() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> args;
    // Index 0 is the program's own name; a failed split leaves argv null and gives an empty list.
    for (int i = 1; argv && i < count; ++i) args.emplace_back(argv[i]);
    if (argv) LocalFree(argv);
    return args;
}

void ReportError(const std::wstring& text) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    std::string bytes;
    // Each UTF-16 unit beyond ASCII becomes one '?', so a surrogate pair shows as two; the
    // debugger output below keeps the full text.
    for (wchar_t c : text) bytes += c < 0x80 ? static_cast<char>(c) : '?';
    DWORD written = 0;
    if (err && err != INVALID_HANDLE_VALUE)
        WriteFile(err, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    OutputDebugStringW(text.c_str());
}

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
    // Splitting at the first comma leaves "2,3" as y for "1,2,3", which ParseInt refuses; out
    // changes only when both halves pass.
    if (!ParseInt(text.substr(0, comma), -32000, 32000, x) ||
        !ParseInt(text.substr(comma + 1), -32000, 32000, y))
        return false;
    out = POINT{x, y};
    return true;
}

}  // namespace sim_common
