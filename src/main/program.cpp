#include "main/program.h"

#include "main/app_state.h"
#include "main/form_geometry.h"
#include "main/form_handlers.h"
#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "main/wiring.h"
#include "platform/application_title.h"
#include "platform/platform.h"
#include "settings/settings_store.h"

namespace app {

int RunProgram() {
    CreateMainWindowControls();
    WireMainWindowHandlers();
    auto& w = MainWindow();
    if (!FormCreate()) return 0;

    RestoreFormGeometry();
    w.frmMain->Show();
    platform::Gui().Run();

    std::string error;
    if (!settings::SettingsClose(error)) {
        platform::Gui().ShowMessage(error, platform::ApplicationTitle(),
                                    platform::ui::MessageIcon::kError);
    }
    return 0;
}

}  // namespace app
