#include "platform/win32/win32_shell.h"

#include <windows.h>
// after windows.h
#include <shellapi.h>
#include <shlobj.h>

namespace platform::win32 {

namespace {

std::string WideToUtf8(const wchar_t* text, int length) {
    if (length <= 0) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

// The system's text for an error code, without the line break it ends with.
std::string SystemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = WideToUtf8(buffer, static_cast<int>(length));
    if (buffer) ::LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::string Win32Shell::SpecialFolderPathA(int csidl) {
    char path[MAX_PATH] = {};
    if (!::SHGetSpecialFolderPathA(nullptr, path, csidl, TRUE)) return {};
    return path;
}

ExecuteResult Win32Shell::ShellExecuteA(const std::string& file, const std::string& parameters,
                                        const std::string& directory) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // No dialog of the shell's own: it would stop the GUI thread a second time for the same
    // failure, and once it has been shown the last error no longer tells what went wrong.
    // The caller raises the error and the program's handler shows it.
    info.fMask = SEE_MASK_UNICODE | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = directory.c_str();
    info.nShow = SW_SHOWNORMAL;
    ExecuteResult result;
    if (::ShellExecuteExA(&info)) {
        result.ok = true;
        return result;
    }
    result.errorCode = ::GetLastError();
    result.errorText = SystemMessage(result.errorCode);
    return result;
}

}  // namespace platform::win32
