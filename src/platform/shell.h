// The shell: special folders and starting programs.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct ExecuteResult {
    bool ok = false;
    std::uint32_t errorCode = 0;  // GetLastError() on failure
    std::string errorText;        // FormatMessage text of errorCode, UTF-8
};

class Shell {
  public:
    virtual ~Shell() = default;
    // SHGetSpecialFolderPathA (no owner, create): the ANSI text, or empty on failure.
    virtual std::string SpecialFolderPathA(int csidl) = 0;
    // ShellExecuteExA with verb "open", SEE_MASK_UNICODE | SEE_MASK_FLAG_NO_UI, SW_SHOWNORMAL;
    // the three texts are in the ANSI code page, empty texts passed as "" (never null).
    virtual ExecuteResult ShellExecuteA(const std::string& file, const std::string& parameters,
                                        const std::string& directory) = 0;
};

}  // namespace platform
