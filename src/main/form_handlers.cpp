#include "main/form_handlers.h"

#include <cstdio>

#include "companions/fldigi_rpc.h"
#include "companions/mrp40_link.h"
#include "logger/logger_commands.h"
#include "main/app_state.h"
#include "main/known_log.h"
#include "main/launch_handlers.h"
#include "main/logbook_wake.h"
#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "main/operator_message.h"
#include "main/qso_delivery.h"
#include "main/qso_journal.h"
#include "main/settings_table.h"
#include "main/status_bar.h"
#include "main/status_note.h"
#include "platform/application_title.h"
#include "platform/platform.h"
#include "settings/settings_store.h"

namespace app {

namespace {

constexpr int kCsidlProfile = 40;
constexpr int kMinHeight = 194 + kCallLegendHeight + kStatusBarHeight;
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
        platform::Gui().ShowMessage("Unable to open configuration file " + configPath +
                                        "\r\nDelete or repair it, then start the bridge again.",
                                    platform::ApplicationTitle(),
                                    platform::ui::MessageIcon::kError);
        return false;
    }

    state.ProfileDir = GetSpecialFolder(kCsidlProfile);
    // The QSOs in Fldigi's logbook now count as saved before; those still waiting from the
    // last run wait on.
    // Before the logbook is first read, so that its records reach the known log.
    const std::string countryNote = StartKnownLog(state.ProgramDir);
    StartQsoDelivery(state.ProgramDir, FldigiLogbookSetting());
    if (!countryNote.empty()) JournalQso(countryNote);
    return true;
}

void FormShow() {
    auto& w = MainWindow();
    LoadSettingsIntoControls();
    // The MRP40 path as saved; an edited one is used once Save Config keeps it.
    companions::Mrp40Link().Mrp40Path = w.edMRP40Path->Text();

    ShowStartItems();
    cbSpeakLinesClick();

    if (w.cbOmniRig->Checked()) logger::LoggerRigMenuOn();
    ShowFldigiLink();
    ShowTrxState(nullptr);
    // Ticks run from now on: they look for Fldigi's window on each one, so a Fldigi that
    // runs already or is started later by hand is polled as soon as it is there.
    w.Timer->SetEnabled(true);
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
    // No wake may take or press a QSO after the close's read mark.
    ResetLogbookWake();
    StopQsoDelivery();
}

void btnBrwseFldigiClick() { BrowseInto(MainWindow().edFldigiPath, FldigiDialogOptions()); }

void btnBrwseMRP40Click() { BrowseInto(MainWindow().edMRP40Path, Mrp40DialogOptions()); }

void btnBrwseLogbookClick() { BrowseInto(MainWindow().edFldigiLogbook, LogbookDialogOptions()); }

void btnBrwseExportClick() { BrowseInto(MainWindow().edTorvelExport, LogbookDialogOptions()); }

void edFldigiPathChange() { ShowStartItems(); }

void edMRP40PathChange() { ShowStartItems(); }

void cbOmniRigClick() {
    if (MainWindow().cbOmniRig->Checked()) logger::LoggerRigMenuOn();
}

void cbSpeakLinesClick() {
    MainWindow().RxPanel->SetAnnounceLines(MainWindow().cbSpeakLines->Checked());
}

void btnSaveClick() {
    const std::string qsoStatusBefore = QsoStatusText();
    // A refused value keeps the Setting page in front, with the operator's edits.
    if (!SaveControlsIntoSettings()) return;
    // Found now rather than when the program ends and the file is written: the settings
    // apply meanwhile, the operator learns at once that they will not be kept.
    std::string error;
    if (!settings::SettingsCanBeWritten(error)) {
        TellOperator(error + "\r\nThe settings apply until the bridge ends but will not be kept. " +
                         kUnwritableFolderRemedy,
                     platform::ui::MessageIcon::kWarning);
    } else {
        ShowStatusNote(kSettingsKeptNote, qsoStatusBefore);
    }
    // Start MRP40 uses the path saved, as Start Fldigi does.
    companions::Mrp40Link().Mrp40Path = MainWindow().edMRP40Path->Text();
    MainWindow().PageControl1->SetActivePage(0);
}

void Timer1Timer() {
    auto& w = MainWindow();
    if (!w.cbCloseWithFldigi->Checked()) return;  // the ticks attach to the next Fldigi
    // Every tick looks for Fldigi's window (the watch runs only once a tick found one): its
    // finding, half a second old at most, spares the watch a search of its own.
    if (companions::FldigiWindow == 0) w.frmMain->Close();
}

}  // namespace app
