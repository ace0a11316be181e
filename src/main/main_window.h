// frmMain: the main window's controls and components, as its description makes them.
// Handlers and other modules reach the controls through MainWindow().
#pragma once

#include "platform/ui.h"

namespace app {

struct MainWindowControls {
    platform::ui::Form* frmMain = nullptr;
    platform::ui::PageControl* PageControl1 = nullptr;
    platform::ui::Container* TabSheet1 = nullptr;  // "Receiving"
    platform::ui::Container* TabSheet2 = nullptr;  // "Setting"
    platform::ui::Container* TabSheet3 = nullptr;  // "QSOs to Torvel"

    // Receiving page
    platform::ui::Memo* RxPanel = nullptr;
    platform::ui::Button* btnClear = nullptr;
    platform::ui::Container* GroupBox1 = nullptr;
    platform::ui::Label* lbTxRx = nullptr;
    platform::ui::Button* btSaveQSO = nullptr;
    platform::ui::Button* btnReverse = nullptr;

    // Setting page
    platform::ui::Label* Label1 = nullptr;
    platform::ui::Edit* edFldigiPath = nullptr;
    platform::ui::Button* btnBrwseFldigi = nullptr;
    platform::ui::Label* Label2 = nullptr;
    platform::ui::Edit* edMRP40Path = nullptr;
    platform::ui::Button* btnBrwseMRP40 = nullptr;
    platform::ui::CheckBox* cbFreq = nullptr;
    platform::ui::CheckBox* cbMode = nullptr;
    platform::ui::CheckBox* cbWOnly = nullptr;
    platform::ui::CheckBox* cbFldigiOnTop = nullptr;
    platform::ui::CheckBox* cbSWLMode = nullptr;
    platform::ui::CheckBox* cbOmniRig = nullptr;
    platform::ui::CheckBox* cbAutoFldigi = nullptr;
    platform::ui::Button* btnSave = nullptr;
    platform::ui::Label* Label3 = nullptr;  // "Fldigi XML-RPC port:"
    platform::ui::Edit* edFldigiPort = nullptr;
    platform::ui::Label* Label4 = nullptr;  // "Fldigi logbook:"
    platform::ui::Edit* edFldigiLogbook = nullptr;
    platform::ui::Button* btnBrwseLogbook = nullptr;
    platform::ui::CheckBox* cbCloseWithFldigi = nullptr;
    platform::ui::CheckBox* cbSpeakLines = nullptr;
    platform::ui::Control* lgCalls = nullptr;  // the key to the panel's looks of a call

    // QSOs page
    platform::ui::Label* lbQsos = nullptr;
    platform::ui::ListView* lvQsos = nullptr;  // call, Fldigi's time, band, mode, fate
    platform::ui::Button* btnSaveAgain = nullptr;
    platform::ui::Button* btnInTorvel = nullptr;
    platform::ui::Label* lbTorvelExport = nullptr;  // "Torvel's log export:"
    platform::ui::Edit* edTorvelExport = nullptr;
    platform::ui::Button* btnBrwseExport = nullptr;

    // Below the pages: the link to Fldigi, then the QSO saved last.
    platform::ui::StatusBar* StatusBar1 = nullptr;

    // Components
    platform::ui::MenuItem* mnuFldigi = nullptr;  // "Start Fldigi"
    platform::ui::MenuItem* mnuMRP = nullptr;     // "Start MRP40"
    platform::ui::PopupMenu* PopupMenu1 = nullptr;
    platform::ui::MenuItem* mnuRxEnable = nullptr;  // "Receiving enabled"
    platform::ui::MenuItem* MenuItem1 = nullptr;    // "Copy to Callsign (HRD)"
    platform::ui::MenuItem* MenuItem7 = nullptr;    // "Copy to Worked"
    platform::ui::MenuItem* MenuItem2 = nullptr;    // "Copy to Name"
    platform::ui::MenuItem* MenuItem3 = nullptr;    // "Copy to QTH"
    platform::ui::MenuItem* MenuItem4 = nullptr;    // "Copy to Grid"
    platform::ui::MenuItem* MenuItem8 = nullptr;    // "Copy to RST Received"
    platform::ui::MenuItem* MenuItem9 = nullptr;    // "Copy to RST Sent"
    platform::ui::MenuItem* MenuItem5 = nullptr;    // "Copy to State"
    platform::ui::MenuItem* MenuItem6 = nullptr;    // "Copy to IOTA"
    platform::ui::MenuItem* MenuItem13 = nullptr;   // separator
    platform::ui::MenuItem* MenuItem10 = nullptr;   // "Copy to Comment (WKD)"
    platform::ui::MenuItem* MenuItem11 = nullptr;   // "Copy to Exch HRD"
    platform::ui::MenuItem* MenuItem12 = nullptr;   // "Copy to Exch WKD"
    platform::ui::Timer* Timer = nullptr;           // 500 ms poll tick
    platform::ui::Timer* Timer1 = nullptr;          // 1000 ms Fldigi watch
};

MainWindowControls& MainWindow();
// No controls: back to the start values.
void ResetMainWindow();

}  // namespace app
