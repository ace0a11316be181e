#include "main/settings_table.h"

#include "companions/fldigi_rpc.h"
#include "main/app_state.h"
#include "main/known_log.h"
#include "main/main_window.h"
#include "main/operator_message.h"
#include "main/qso_delivery.h"
#include "platform/platform.h"
#include "settings/settings_store.h"

namespace app {

namespace {

using platform::ui::CheckBox;
using platform::ui::Edit;

enum class SettingKind {
    kText,     // an edit's text; empty removes the value
    kFlag,     // a check box
    kPort,     // an edit holding Fldigi's XML-RPC port; absent or no port reads as the default
    kLogbook,  // an edit holding Fldigi's logbook; empty shows and means the default
    kExport,   // an edit holding Torvel's log export; empty: none
};

struct Setting {
    const char* key;
    SettingKind kind;
    Edit* MainWindowControls::*edit;
    CheckBox* MainWindowControls::*box;
    const char* boxName;  // the box's label, for a refused value
    bool flagDefault;     // a flag that Config.conf does not hold, or holds unreadable
};

constexpr Setting Text(const char* key, Edit* MainWindowControls::*edit) {
    return {key, SettingKind::kText, edit, nullptr, nullptr, false};
}
constexpr Setting Flag(const char* key, CheckBox* MainWindowControls::*box,
                       bool flagDefault = false) {
    return {key, SettingKind::kFlag, nullptr, box, nullptr, flagDefault};
}
constexpr Setting Port(const char* key, Edit* MainWindowControls::*edit, const char* boxName) {
    return {key, SettingKind::kPort, edit, nullptr, boxName, false};
}
constexpr Setting Logbook(const char* key, Edit* MainWindowControls::*edit) {
    return {key, SettingKind::kLogbook, edit, nullptr, nullptr, false};
}
constexpr Setting Export(const char* key, Edit* MainWindowControls::*edit) {
    return {key, SettingKind::kExport, edit, nullptr, nullptr, false};
}

void FollowExport(const std::string& path) {
    if (KnownLog* known = TheKnownLog()) known->FollowTorvelExport(path);
}

// In the order "Save Config" writes them: keys new to the file are appended in this order.
constexpr Setting kSettings[] = {
    Text(kFldigiPathKey, &MainWindowControls::edFldigiPath),
    Text("MRP40", &MainWindowControls::edMRP40Path),
    Flag("Fldigi_KeepOnTop", &MainWindowControls::cbFldigiOnTop),
    Flag("Freq", &MainWindowControls::cbFreq),
    Flag("Mode", &MainWindowControls::cbMode),
    Flag("SWLMode", &MainWindowControls::cbSWLMode),
    Flag("WO", &MainWindowControls::cbWOnly),
    Flag("OmniRig", &MainWindowControls::cbOmniRig),
    Flag("AutoFldigi", &MainWindowControls::cbAutoFldigi),
    Port("FldigiPort", &MainWindowControls::edFldigiPort, "Fldigi XML-RPC port"),
    Logbook(kFldigiLogbookKey, &MainWindowControls::edFldigiLogbook),
    // Ticked without the key: every Config.conf from before it closes the bridge with Fldigi.
    Flag("CloseWithFldigi", &MainWindowControls::cbCloseWithFldigi, true),
    // Ticked without the key: a screen reader's user hears the panel from the first start.
    Flag("SpeakLines", &MainWindowControls::cbSpeakLines, true),
    Export("TorvelExport", &MainWindowControls::edTorvelExport),
};

// Fldigi's own logbook in the profile folder.
std::string DefaultFldigiLogbook() {
    return State().ProfileDir + "\\fldigi.files\\logs\\logbook.adi";
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Said, then the box is ready for the operator to type the number again.
void RefusePort(const Setting& row) {
    TellOperator(std::string("\"") + row.boxName +
                     "\" must be a whole number from 1 to 65535 (Fldigi's own is " +
                     std::to_string(companions::kDefaultFldigiPort) +
                     "). The settings were not saved.",
                 platform::ui::MessageIcon::kWarning);
    (MainWindow().*row.edit)->FocusAndSelectAll();
}

}  // namespace

std::string FldigiLogbookSetting() {
    const std::string stored =
        settings::SettingsReadString(kSettingsSection, kFldigiLogbookKey, "");
    return stored.empty() ? DefaultFldigiLogbook() : stored;
}

std::optional<std::uint16_t> ParsePort(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin == end) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
        if (value > 65535) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

void LoadSettingsIntoControls() {
    auto& w = MainWindow();
    for (const Setting& row : kSettings) {
        switch (row.kind) {
            case SettingKind::kText:
                (w.*row.edit)->SetText(settings::SettingsReadString(kSettingsSection, row.key, ""));
                break;
            case SettingKind::kFlag:
                (w.*row.box)
                    ->SetChecked(
                        settings::SettingsReadBool(kSettingsSection, row.key, row.flagDefault));
                break;
            case SettingKind::kPort: {
                const std::uint16_t port =
                    ParsePort(settings::SettingsReadString(kSettingsSection, row.key, ""))
                        .value_or(companions::kDefaultFldigiPort);
                companions::SetFldigiPort(port);
                (w.*row.edit)->SetText(std::to_string(port));
                break;
            }
            case SettingKind::kLogbook:
                (w.*row.edit)->SetText(FldigiLogbookSetting());
                break;
            case SettingKind::kExport: {
                const std::string path =
                    settings::SettingsReadString(kSettingsSection, row.key, "");
                (w.*row.edit)->SetText(path);
                FollowExport(path);
                break;
            }
        }
    }
}

bool SaveControlsIntoSettings() {
    auto& w = MainWindow();
    for (const Setting& row : kSettings) {
        if (row.kind == SettingKind::kPort && !ParsePort((w.*row.edit)->Text())) {
            RefusePort(row);
            return false;
        }
    }
    for (const Setting& row : kSettings) {
        switch (row.kind) {
            case SettingKind::kText:
                settings::SettingsWriteString(kSettingsSection, row.key, (w.*row.edit)->Text());
                break;
            case SettingKind::kFlag:
                settings::SettingsWriteBool(kSettingsSection, row.key, (w.*row.box)->Checked());
                break;
            case SettingKind::kPort: {
                const std::uint16_t port = *ParsePort((w.*row.edit)->Text());
                settings::SettingsWriteString(kSettingsSection, row.key, std::to_string(port));
                (w.*row.edit)->SetText(std::to_string(port));
                companions::SetFldigiPort(port);
                break;
            }
            case SettingKind::kLogbook: {
                const std::string path = (w.*row.edit)->Text();
                // The default is not stored, so that it follows the profile folder.
                settings::SettingsWriteString(kSettingsSection, row.key,
                                              path == DefaultFldigiLogbook() ? "" : path);
                (w.*row.edit)->SetText(FldigiLogbookSetting());
                FollowFldigiLogbook(FldigiLogbookSetting());
                break;
            }
            case SettingKind::kExport:
                settings::SettingsWriteString(kSettingsSection, row.key, (w.*row.edit)->Text());
                FollowExport((w.*row.edit)->Text());
                break;
        }
    }
    return true;
}

}  // namespace app
