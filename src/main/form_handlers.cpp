#include "main/form_handlers.h"

#include <cstdio>

#include "companions/mrp40_link.h"
#include "logger/logger_commands.h"
#include "main/app_state.h"
#include "main/launch_handlers.h"
#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "platform/application_title.h"
#include "platform/platform.h"
#include "settings/settings_store.h"

namespace app {

namespace {

constexpr const char* kSection = "Settings";
constexpr int kCsidlProfile = 40;
constexpr int kMinHeight = 194;
constexpr int kMinWidth = 470;

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The special folder's path (CSIDL number), as UTF-8; empty when the shell cannot give it.
std::string GetSpecialFolder(int csidl) {
    return platform::Text().AnsiToUtf8(platform::ShellApi().SpecialFolderPathA(csidl));
}

void BrowseInto(platform::ui::Edit* edit, const platform::ui::FileDialogOptions& options) {
    if (auto chosen = platform::Gui().OpenFileDialog(options)) edit->SetText(*chosen);
}

}  // namespace

bool FormCreate() {
    auto& w = MainWindow();
    auto& state = State();
    w.RxPanel->SetPopupMenu(w.PopupMenu1);
    state.ProgramDir = FolderOf(platform::Files().ExecutablePath());

    const std::string configPath = state.ProgramDir + "Config.conf";
    try {
        settings::SettingsOpen(configPath);
    } catch (...) {
        platform::Gui().ShowMessage("Unable to open configuration file " + configPath,
                                    platform::ApplicationTitle(),
                                    platform::ui::MessageIcon::kError);
        return false;
    }

    state.ProfileDir = GetSpecialFolder(kCsidlProfile);
    state.FldigiLogbookPath = state.ProfileDir + "\\fldigi.files\\logs\\" + "logbook.adi";
    if (platform::Files().FileExists(state.FldigiLogbookPath)) {
        platform::Files().RemoveFile(state.FldigiLogbookPath);
    }
    return true;
}

void FormShow() {
    auto& w = MainWindow();
    w.edFldigiPath->SetText(settings::SettingsReadString(kSection, "Fldigi", ""));
    companions::Mrp40Link().Mrp40Path = settings::SettingsReadString(kSection, "MRP40", "");
    w.edMRP40Path->SetText(companions::Mrp40Link().Mrp40Path);

    w.mnuFldigi->SetEnabled(!w.edFldigiPath->Text().empty());
    w.mnuMRP->SetEnabled(!w.edMRP40Path->Text().empty());

    w.cbFreq->SetChecked(settings::SettingsReadBool(kSection, "Freq", false));
    w.cbMode->SetChecked(settings::SettingsReadBool(kSection, "Mode", false));
    w.cbFldigiOnTop->SetChecked(settings::SettingsReadBool(kSection, "Fldigi_KeepOnTop", false));
    w.cbSWLMode->SetChecked(settings::SettingsReadBool(kSection, "SWLMode", false));
    w.cbWOnly->SetChecked(settings::SettingsReadBool(kSection, "WO", false));
    w.cbOmniRig->SetChecked(settings::SettingsReadBool(kSection, "OmniRig", false));
    w.cbAutoFldigi->SetChecked(settings::SettingsReadBool(kSection, "AutoFldigi", false));

    if (w.cbOmniRig->Checked()) logger::LoggerRigMenuOn();
    if (w.cbAutoFldigi->Checked()) mnuFldigiClick();
}

void FormResize() {
    auto* form = MainWindow().frmMain;
    platform::ui::Rect bounds = form->Bounds();
    if (bounds.height < kMinHeight) {
        bounds.height = kMinHeight;
        form->SetBounds(bounds);
    }
    bounds = form->Bounds();
    if (bounds.width < kMinWidth) {
        bounds.width = kMinWidth;
        form->SetBounds(bounds);
    }
}

void FormClose() {
    if (MainWindow().cbOmniRig->Checked()) logger::LoggerRigMenuOff();
}

void btnBrwseFldigiClick() { BrowseInto(MainWindow().edFldigiPath, FldigiDialogOptions()); }

void btnBrwseMRP40Click() { BrowseInto(MainWindow().edMRP40Path, Mrp40DialogOptions()); }

void edFldigiPathChange() {
    auto& w = MainWindow();
    w.mnuFldigi->SetEnabled(!w.edFldigiPath->Text().empty());
}

void edMRP40PathChange() {
    auto& w = MainWindow();
    w.mnuMRP->SetEnabled(!w.edMRP40Path->Text().empty());
}

void edFldigiPathDblClick() { MainWindow().edFldigiPath->SetText(""); }

void edMRP40PathDblClick() { MainWindow().edMRP40Path->SetText(""); }

void cbOmniRigClick() {
    if (MainWindow().cbOmniRig->Checked()) logger::LoggerRigMenuOn();
}

void btnSaveClick() {
    auto& w = MainWindow();
    settings::SettingsWriteString(kSection, "Fldigi", w.edFldigiPath->Text());
    settings::SettingsWriteString(kSection, "MRP40", w.edMRP40Path->Text());
    settings::SettingsWriteBool(kSection, "Fldigi_KeepOnTop", w.cbFldigiOnTop->Checked());
    settings::SettingsWriteBool(kSection, "Freq", w.cbFreq->Checked());
    settings::SettingsWriteBool(kSection, "Mode", w.cbMode->Checked());
    settings::SettingsWriteBool(kSection, "SWLMode", w.cbSWLMode->Checked());
    settings::SettingsWriteBool(kSection, "WO", w.cbWOnly->Checked());
    settings::SettingsWriteBool(kSection, "OmniRig", w.cbOmniRig->Checked());
    settings::SettingsWriteBool(kSection, "AutoFldigi", w.cbAutoFldigi->Checked());
    w.PageControl1->SetActivePage(0);
}

void Timer1Timer() {
    if (platform::Windows().FindWindowA("fldigi", nullptr) == 0) MainWindow().frmMain->Close();
}

}  // namespace app
