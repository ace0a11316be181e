#include "main/program.h"

#include "main/app_state.h"
#include "main/form_handlers.h"
#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "main/wiring.h"
#include "platform/platform.h"
#include "settings/settings_store.h"
#include "settings/window_geometry.h"

namespace app {

namespace {

std::string GeometryPath() {
    std::string path = platform::Files().ExecutablePath();
    const auto slash = path.find_last_of("\\/");
    const auto dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
    return path + ".xml";
}

}  // namespace

int RunProgram() {
    CreateMainWindowControls();
    WireMainWindowHandlers();
    auto& w = MainWindow();
    if (!FormCreate()) return 0;

    if (auto bounds = settings::LoadWindowGeometry(GeometryPath())) w.frmMain->SetBounds(*bounds);
    w.frmMain->onClose = [] {
        FormClose();
        settings::SaveWindowGeometry(GeometryPath(), MainWindow().frmMain->Bounds());
    };
    w.frmMain->Show();
    platform::Gui().Run();

    std::string error;
    if (!settings::SettingsClose(error)) {
        platform::Gui().ShowMessage(error, "Config.conf", platform::ui::MessageIcon::kError);
    }
    return 0;
}

}  // namespace app
