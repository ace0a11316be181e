#include "main/program.h"

#include "main/app_state.h"
#include "main/fldigi_end.h"
#include "main/form_geometry.h"
#include "main/form_handlers.h"
#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "main/operator_message.h"
#include "main/wiring.h"
#include "platform/platform.h"
#include "settings/settings_store.h"

namespace app {

namespace {

// Two bridges would both press the logger's save for every QSO and share Fldigi's
// received text, which each read takes away.
constexpr const char* kOneBridge = "FldigiTorvel.OneBridge";

// The bridge that runs already comes to the front, restored when minimised.
void ShowRunningBridge() {
    auto& ws = platform::Windows();
    const platform::WindowHandle running = ws.FindWindowA(nullptr, kMainWindowCaption);
    if (running == 0) return;  // still starting: it shows itself
    ws.ShowWindow(running, ws.IsIconic(running) ? platform::kSwRestore : platform::kSwShow);
    ws.SetForegroundWindow(running);
}

}  // namespace

int RunProgram() {
    if (!platform::Instance().Claim(kOneBridge)) {
        ShowRunningBridge();
        return 0;
    }
    CreateMainWindowControls();
    WireMainWindowHandlers();
    auto& w = MainWindow();
    if (!FormCreate()) return 0;

    RestoreFormGeometry();
    w.frmMain->Show();
    platform::Gui().Run();
    FinishEndingFldigiWork();

    // The window has closed: the message has no owner, but says whose it is.
    std::string error;
    if (!settings::SettingsClose(error)) {
        TellOperator(
            error + "\r\nThe settings changed in this run are lost. " + kUnwritableFolderRemedy,
            platform::ui::MessageIcon::kError);
    }
    return 0;
}

}  // namespace app
