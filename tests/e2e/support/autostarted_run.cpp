/*
 * Brings up the programs of a test in the order they depend on each other and stops at the first
 * step that fails, naming it in the result. The caller owns torvel and bridge, so whatever had
 * started by then stays in them after a failure.
 */
#include "e2e/support/autostarted_run.h"

#include "e2e/support/config_file.h"
#include "e2e/support/windows_probe.h"

namespace e2e {

::testing::AssertionResult StartAutostartedRun(const TempDir& dir, Process& torvel,
                                               std::unique_ptr<Bridge>& bridge,
                                               FldigiSimControl& sim) {
    InstallWin32Backends();
    CloseWindowsOf(L"fldigi", L"");
    if (!WriteFileBytes(dir.File(L"Config.conf"), AutostartedSimConfig())) {
        return ::testing::AssertionFailure() << "Config.conf could not be written";
    }
    torvel = StartTorvelSim(dir);
    if (WaitNewQsoWindow(torvel) == nullptr) {
        return ::testing::AssertionFailure() << "torvel-sim's new-QSO window did not show";
    }
    bridge = std::make_unique<Bridge>(dir);
    if (bridge->WaitMainWindow() == nullptr) {
        return ::testing::AssertionFailure() << "the bridge's window did not show";
    }
    // Comes last because the bridge itself starts this simulator, from the Config.conf written
    // before it ran.
    if (!sim.WaitAnswering(15000)) {
        return ::testing::AssertionFailure() << "the bridge did not start the Fldigi simulator";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
