#include "main/wiring.h"

#include "companions/fldigi_rpc.h"
#include "logger/logger_commands.h"
#include "logger/logger_contest.h"
#include "logger/logger_fields.h"
#include "main/app_state.h"
#include "main/form_geometry.h"
#include "main/form_handlers.h"
#include "main/launch_handlers.h"
#include "main/main_window.h"
#include "main/panel_commands.h"
#include "main/poll_cycle.h"
#include "main/qso_delivery.h"
#include "main/word_pick.h"

namespace app {

namespace {

using platform::ui::MenuItem;

struct CopyItem {
    MenuItem* MainWindowControls::*item;
    bool (*writer)(const std::string&);
};

// The copy menu: each item writes SelectedWord into one field of the logger.
constexpr CopyItem kCopyItems[] = {
    {&MainWindowControls::MenuItem1, logger::SetLoggerCall},
    {&MainWindowControls::MenuItem7, logger::SetLoggerWorked},
    {&MainWindowControls::MenuItem2, logger::SetLoggerName},
    {&MainWindowControls::MenuItem3, logger::SetLoggerQth},
    {&MainWindowControls::MenuItem4, logger::SetLoggerGrid},
    {&MainWindowControls::MenuItem8, logger::SetLoggerRstRcvd},
    {&MainWindowControls::MenuItem9, logger::SetLoggerRstSent},
    {&MainWindowControls::MenuItem5, logger::SetLoggerState},
    {&MainWindowControls::MenuItem6, logger::SetLoggerIota},
    {&MainWindowControls::MenuItem10, logger::SetLoggerComment},
    {&MainWindowControls::MenuItem11, logger::SetContestExchHrd},
    {&MainWindowControls::MenuItem12, logger::SetContestExchWkd},
};

}  // namespace

void WireMainWindowHandlers() {
    auto& w = MainWindow();
    w.frmMain->onShow = FormShow;
    w.frmMain->onResize = FormResize;
    // The geometry is saved after FormClose, as the toolkit's property storage does.
    w.frmMain->onClose = [] {
        FormClose();
        SaveFormGeometry();
    };

    w.RxPanel->onDblClick = RxPanelDblClick;
    w.RxPanel->onMouseDown = RxPanelMouseDown;
    w.RxPanel->onMouseUp = RxPanelMouseUp;
    // A single click on a highlighted call does what the copy menu's "Copy to Callsign
    // (HRD)" does with the picked word.
    w.RxPanel->onCallClick = [](const std::string& call) {
        State().SelectedWord = call;
        MainWindow().MenuItem1->onClick();
    };
    w.RxPanel->SetWorkedBefore(WorkedThroughTheBridge);
    w.btnClear->onClick = btnClearClick;
    w.btSaveQSO->onClick = btSaveQSOClick;
    w.btnReverse->onClick = btnReverseClick;

    w.btnBrwseFldigi->onClick = btnBrwseFldigiClick;
    w.btnBrwseMRP40->onClick = btnBrwseMRP40Click;
    w.btnBrwseLogbook->onClick = btnBrwseLogbookClick;
    w.edFldigiPath->onChange = edFldigiPathChange;
    w.edMRP40Path->onChange = edMRP40PathChange;
    w.edFldigiPath->onDblClick = edFldigiPathDblClick;
    w.edMRP40Path->onDblClick = edMRP40PathDblClick;
    w.cbOmniRig->onClick = cbOmniRigClick;
    w.btnSave->onClick = btnSaveClick;

    w.mnuFldigi->onClick = mnuFldigiClick;
    w.mnuMRP->onClick = mnuMRPClick;
    w.PopupMenu1->onPopup = PopupMenu1Popup;
    w.mnuRxEnable->onClick = mnuRxEnableClick;
    for (const CopyItem& copy : kCopyItems) {
        auto writer = copy.writer;
        (w.*copy.item)->onClick = [writer] { writer(State().SelectedWord); };
    }

    w.Timer->onTimer = TimerTimer;
    w.Timer1->onTimer = Timer1Timer;

    logger::SetRigControlWanted([] { return MainWindow().cbOmniRig->Checked(); });
    // After Torvel saved a QSO it shows an empty form, so the tick writes every field again.
    logger::SetAfterLoggerSave([] { State().LoggerWritten.ForgetAll(); });
}

}  // namespace app
