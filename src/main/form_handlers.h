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
void edFldigiPathChange();
void edMRP40PathChange();
void edFldigiPathDblClick();
void edMRP40PathDblClick();
void cbOmniRigClick();
void btnSaveClick();

// Fldigi watch: closes the program once Fldigi's window has gone.
void Timer1Timer();

}  // namespace app
