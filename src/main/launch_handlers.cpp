#include "main/launch_handlers.h"

#include "companions/fldigi_rpc.h"
#include "companions/launcher.h"
#include "companions/mrp40_link.h"
#include "main/main_window.h"
#include "main/operator_message.h"
#include "main/settings_table.h"
#include "platform/platform.h"
#include "settings/settings_store.h"

namespace app {

namespace {

constexpr std::uint32_t kFileNotFound = 2;
constexpr std::uint32_t kPathNotFound = 3;

// Why a decoder was not started while the other runs: the bridge reads one at a time.
// advice says how to go on from there.
void TellOtherDecoderRuns(const std::string& program, const std::string& other,
                          const std::string& advice) {
    TellOperator(program + " was not started: " + other +
                     " is running, and the bridge reads one decoder at a time. " + advice,
                 platform::ui::MessageIcon::kInformation);
}

std::string WithoutTrailingSpace(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// The shell could not start program from path: which program, which path, the system's
// own words, and where the operator puts it right (fix says how).
void TellStartFailed(const std::string& program, const std::string& path,
                     const companions::SystemError& error, const std::string& fix) {
    std::string text = "Cannot start " + program + ": ";
    if (error.Code() == kFileNotFound || error.Code() == kPathNotFound) {
        text += path + " was not found. " + fix;
    } else {
        text += path + " could not be started.\r\nSystem error " + std::to_string(error.Code()) +
                ": " + WithoutTrailingSpace(error.SystemText()) + "\r\n" + fix;
    }
    TellOperator(text, platform::ui::MessageIcon::kError);
}

}  // namespace

void ShowStartItems() {
    auto& w = MainWindow();
    w.mnuFldigi->SetEnabled(!w.edFldigiPath->Text().empty() && companions::FldigiWindow == 0);
    w.mnuMRP->SetEnabled(!w.edMRP40Path->Text().empty() &&
                         companions::Mrp40Link().Mrp40Window == 0);
}

void mnuFldigiClick() {
    if (companions::Mrp40Running()) {
        TellOtherDecoderRuns("Fldigi", "MRP40", "Close MRP40 first, then Start Fldigi again.");
        return;
    }
    const std::string stored = settings::SettingsReadString(kSettingsSection, kFldigiPathKey, "");
    const std::string path = platform::Text().Utf8ToAnsi(stored);
    if (companions::FldigiRunning()) return;  // the ticks poll it already
    if (stored.empty()) {
        TellOperator(
            "Cannot start Fldigi: its path has not been saved yet. Press Save Config on the "
            "Setting page first, then Start Fldigi again.",
            platform::ui::MessageIcon::kInformation);
        return;
    }

    auto& w = MainWindow();
    const std::string parameters = companions::ChooseFldigiParameters(w.cbWOnly->Checked());
    // The ticks run from the window's showing on and poll Fldigi once its window is there.
    try {
        companions::ExecuteFile(path, parameters, companions::WorkingFolderOf(path));
    } catch (const companions::SystemError& error) {
        TellStartFailed("Fldigi", stored, error,
                        "Check \"Path to Fldigi\" on the Setting page and press Save Config.");
    }
}

void mnuMRPClick() {
    if (companions::FldigiRunning()) {
        // Fldigi's closing would close the bridge with it, and the item with it.
        TellOtherDecoderRuns("MRP40", "Fldigi",
                             MainWindow().cbCloseWithFldigi->Checked()
                                 ? "Close Fldigi first. The bridge closes with Fldigi: untick "
                                   "\"Close with Fldigi\" on the Setting page to keep it open, "
                                   "then Start MRP40 again."
                                 : "Close Fldigi first, then Start MRP40 again.");
        return;
    }
    // The path last saved, as for Fldigi: the one read at the start, or a later Save Config's.
    const std::string& path = companions::Mrp40Link().Mrp40Path;
    if (path.empty() && !companions::Mrp40Running()) {
        TellOperator(
            "Cannot start MRP40: its path has not been saved yet. Press Save Config on the "
            "Setting page first, then Start MRP40 again.",
            platform::ui::MessageIcon::kInformation);
        return;
    }
    try {
        companions::StartMrp40AndWait();
    } catch (const companions::SystemError& error) {
        TellStartFailed("MRP40", path, error,
                        "Check \"Path to MRP40\" on the Setting page and press Save Config.");
    }
}

}  // namespace app
