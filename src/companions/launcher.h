// Starting the companion programs through the Windows shell.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace companions {

// The operating system refused to start a program. what() is the text the operator sees:
// "System error. Code: 2.\r\nThe system cannot find the file specified."
class SystemError : public std::runtime_error {
  public:
    SystemError(std::uint32_t code, const std::string& systemText);
    std::uint32_t Code() const { return code_; }
    const std::string& SystemText() const { return systemText_; }

  private:
    std::uint32_t code_;
    std::string systemText_;
};

// Asks the shell to open file with the parameters in the working folder (texts in the ANSI
// code page; empty ones are passed as empty texts). Returns true when the shell accepted
// the start, without waiting for the program; throws SystemError when it did not.
bool ExecuteFile(const std::string& file, const std::string& parameters, const std::string& folder);

// The folder part of an executable's path: up to the last "\", "/" or ":", without a
// trailing "\" or "/" unless that one ends a root ("D:\", "\"). D:\Radio\Fldigi\fldigi.exe
// gives D:\Radio\Fldigi, D:\fldigi.exe gives D:\, fldigi.exe gives the empty text.
std::string WorkingFolderOf(const std::string& path);

struct LauncherState {
    // Whether the latest start of Fldigi asked for waterfall-only mode.
    bool WaterfallOnlyStarted = false;
};
LauncherState& Launcher();
void ResetLauncher();  // back to the start values (tests)

// Fldigi's parameters for a start: "--wo" when waterfall-only is asked for, else none.
// Records the choice in WaterfallOnlyStarted.
std::string ChooseFldigiParameters(bool waterfallOnly);

}  // namespace companions
