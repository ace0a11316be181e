#include "main/launch_handlers.h"

#include "companions/fldigi_rpc.h"
#include "companions/launcher.h"
#include "companions/mrp40_link.h"
#include "main/main_window.h"
#include "platform/platform.h"
#include "settings/settings_store.h"

namespace app {

void mnuFldigiClick() {
    if (companions::Mrp40Running()) return;
    const std::string path =
        platform::Text().Utf8ToAnsi(settings::SettingsReadString("Settings", "Fldigi", ""));
    if (companions::FldigiRunning()) return;

    auto& w = MainWindow();
    const std::string parameters = companions::ChooseFldigiParameters(w.cbWOnly->Checked());
    if (companions::ExecuteFile(path, parameters, companions::WorkingFolderOf(path))) {
        w.Timer->SetEnabled(true);
    }
}

void mnuMRPClick() {
    if (companions::FldigiRunning()) return;
    companions::StartMrp40AndWait();
}

}  // namespace app
