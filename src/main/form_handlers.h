// The handlers of frmMain's own events and of the settings page.
#pragma once

namespace app {

// Start-up steps at window creation. False when Config.conf could not be opened: the
// message has been shown and the program must end with exit code 0.
bool FormCreate();
void FormShow();
void FormResize();
void FormClose();

void btnBrwseFldigiClick();
void btnBrwseMRP40Click();
void btnBrwseLogbookClick();
void btnBrwseExportClick();
void edFldigiPathChange();
void edMRP40PathChange();
void cbOmniRigClick();
// Whether the panel says each new line to a screen reader, as the box says at once.
void cbSpeakLinesClick();
// Said in the status bar when Save Config has kept the settings.
inline constexpr const char* kSettingsKeptNote = "Settings kept; written to Config.conf at exit";
void btnSaveClick();

// Fldigi watch: closes the program once Fldigi's window has gone, while "Close with
// Fldigi" is ticked.
void Timer1Timer();

}  // namespace app
