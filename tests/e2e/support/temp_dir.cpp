/*
 * Creates a uniquely named folder under the user's temp path and deletes it with its contents on
 * destruction, ignoring file system errors both times.
 */
#include "e2e/support/temp_dir.h"

#include <windows.h>

#include <filesystem>

#include "e2e/support/process.h"

namespace e2e {

TempDir::TempDir(const std::wstring& tag) {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    static unsigned counter = 0;
    // The process id separates test programs running side by side, the counter the folders within
    // one.
    path_ = std::wstring(base) + L"bridge-" + tag + L"-" + std::to_wstring(GetCurrentProcessId()) +
            L"-" + std::to_wstring(++counter);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_, ignored);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::wstring TempDir::CopyProgram(const std::wstring& exeName) const {
    const std::wstring target = File(exeName);
    CopyFileW((BinDir() + L"\\" + exeName).c_str(), target.c_str(), FALSE);
    return target;
}

}  // namespace e2e
