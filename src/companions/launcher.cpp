#include "companions/launcher.h"

#include "platform/platform.h"

namespace companions {

namespace {

bool IsDelimiter(char c) { return c == '\\' || c == '/' || c == ':'; }

std::string SystemErrorMessage(std::uint32_t code, const std::string& systemText) {
    return "System error. Code: " + std::to_string(code) + ".\r\n" + systemText;
}

}  // namespace

SystemError::SystemError(std::uint32_t code, const std::string& systemText)
    : std::runtime_error(SystemErrorMessage(code, systemText)),
      code_(code),
      systemText_(systemText) {}

bool ExecuteFile(const std::string& file, const std::string& parameters,
                 const std::string& folder) {
    const platform::ExecuteResult result =
        platform::ShellApi().ShellExecuteA(file, parameters, folder);
    if (!result.ok) throw SystemError(result.errorCode, result.errorText);
    return true;
}

std::string WorkingFolderOf(const std::string& path) {
    const std::size_t last = path.find_last_of("\\/:");
    if (last == std::string::npos) return {};
    std::string folder = path.substr(0, last + 1);
    const char end = folder.back();
    if ((end == '\\' || end == '/') && folder.size() > 1 &&
        !IsDelimiter(folder[folder.size() - 2])) {
        folder.pop_back();
    }
    return folder;
}

LauncherState& Launcher() {
    static LauncherState state;
    return state;
}

void ResetLauncher() { Launcher() = LauncherState{}; }

std::string ChooseFldigiParameters(bool waterfallOnly) {
    Launcher().WaterfallOnlyStarted = waterfallOnly;
    return waterfallOnly ? "--wo" : "";
}

}  // namespace companions
