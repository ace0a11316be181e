// The shell of Windows: special folders and starting programs.
#pragma once

#include "platform/shell.h"

namespace platform::win32 {

class Win32Shell : public Shell {
  public:
    std::string SpecialFolderPathA(int csidl) override;
    ExecuteResult ShellExecuteA(const std::string& file, const std::string& parameters,
                                const std::string& directory) override;
};

}  // namespace platform::win32
