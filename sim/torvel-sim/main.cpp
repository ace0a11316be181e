// torvel-sim: stands in for the logging program's new-QSO and contest windows so that
// the bridge can be run and watched without the real program.
#include <windows.h>

#include <string>
#include <vector>

#include "append_file.h"
#include "command_line.h"
#include "contest_window.h"
#include "control_classes.h"
#include "new_qso_window.h"
#include "sim_options.h"
#include "windowing.h"

namespace {

constexpr int kExitBadCommandLine = 2;
constexpr int kExitNoWindow = 3;

using sim_common::CommandLineArguments;
using sim_common::ReportError;

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace torvel_sim;
    const ParsedOptions parsed = ParseOptions(CommandLineArguments());
    if (!parsed.options) {
        ReportError(L"torvel-sim: " + parsed.error + L"\n" + kUsage);
        return kExitBadCommandLine;
    }
    // parsed stays alive to the end of the function, so this reference holds for as long as the
    // message loop runs.
    const Options& options = *parsed.options;
    const std::wstring adifPath =
        options.adifPath.empty() ? ExeDirectory() + L"torvel-log.adi" : options.adifPath;

    // All classes come first because the new-QSO window creates its toolbar, panels and fields
    // while it is itself being created. The chain stops at the first failure.
    if (!RegisterContainerClasses(instance) || !RegisterToolBarClass(instance) ||
        !RegisterEditLikeClasses(instance) || !RegisterNewQsoWindowClass(instance) ||
        !RegisterContestWindowClass(instance)) {
        ReportError(L"torvel-sim: cannot register the window classes\n");
        return kExitNoWindow;
    }
    HWND newQso = CreateNewQsoWindow(instance, options, adifPath);
    if (!newQso) {
        ReportError(L"torvel-sim: cannot create the new-QSO window\n");
        return kExitNoWindow;
    }
    // The contest window is given the new-QSO window's handle, so it can only be created second.
    if (options.contestWindow) CreateContestWindow(instance, newQso);

    // Destroying the new-QSO window posts WM_QUIT, which ends this loop and with it the program.
    return sim_common::RunMessageLoop();
}
