#include "main/wiring.h"

#include <optional>

#include "companions/fldigi_exchange.h"
#include "companions/fldigi_rpc.h"
#include "logger/logger_commands.h"
#include "logger/logger_contest.h"
#include "logger/logger_fields.h"
#include "main/app_state.h"
#include "main/fldigi_end.h"
#include "main/form_geometry.h"
#include "main/form_handlers.h"
#include "main/known_log.h"
#include "main/launch_handlers.h"
#include "main/log_moment.h"
#include "main/logbook_wake.h"
#include "main/main_window.h"
#include "main/panel_commands.h"
#include "main/poll_cycle.h"
#include "main/qso_delivery.h"
#include "main/qso_page.h"
#include "main/word_pick.h"

namespace app {

namespace {

using companions::FldigiLogField;
using platform::ui::MenuItem;

struct CopyItem {
    MenuItem* MainWindowControls::*item;
    bool (*writer)(const std::string&);
    // Fldigi's own field of the same meaning, written too: the ticks copy Fldigi's fields
    // into Torvel, so with Fldigi holding the word as well the two programs agree and the
    // next ticks keep it. None where Fldigi has no such field.
    std::optional<FldigiLogField> fldigiField;
};

// The copy menu: each item writes SelectedWord into one field of the logger. The first
// row is "Copy to Callsign".
constexpr CopyItem kCopyItems[] = {
    {&MainWindowControls::MenuItem1, logger::SetLoggerCall, FldigiLogField::kCall},
    {&MainWindowControls::MenuItem7, logger::SetLoggerWorked, std::nullopt},
    {&MainWindowControls::MenuItem2, logger::SetLoggerName, FldigiLogField::kName},
    {&MainWindowControls::MenuItem3, logger::SetLoggerQth, FldigiLogField::kQth},
    {&MainWindowControls::MenuItem4, logger::SetLoggerGrid, FldigiLogField::kLocator},
    {&MainWindowControls::MenuItem8, logger::SetLoggerRstRcvd, FldigiLogField::kRstIn},
    {&MainWindowControls::MenuItem9, logger::SetLoggerRstSent, FldigiLogField::kRstOut},
    {&MainWindowControls::MenuItem5, logger::SetLoggerState, std::nullopt},
    {&MainWindowControls::MenuItem6, logger::SetLoggerIota, std::nullopt},
    {&MainWindowControls::MenuItem10, logger::SetLoggerComment, std::nullopt},
    {&MainWindowControls::MenuItem11, logger::SetContestExchHrd, std::nullopt},
    {&MainWindowControls::MenuItem12, logger::SetContestExchWkd, std::nullopt},
};

// An empty word is never written: it would empty the field.
void CopyWord(const CopyItem& copy, const std::string& word) {
    if (word.empty()) return;
    copy.writer(word);
    if (copy.fldigiField && companions::FldigiRunning()) {
        companions::HandFldigiCommand(
            "the copy of " + word + " into Fldigi's log fields",
            [field = *copy.fldigiField, word] { companions::FldigiSetLogField(field, word); });
    }
}

platform::ui::CallStatus PanelStatusOf(worked::CallStatus status) {
    using P = platform::ui::CallStatus;
    using W = worked::CallStatus;
    switch (status) {
        case W::NewOne:
            return P::kNewOne;
        case W::NewBand:
            return P::kNewBand;
        case W::NewMode:
            return P::kNewMode;
        case W::NewCall:
            return P::kNewCall;
        case W::Worked:
            return P::kWorked;
        case W::Dupe:
            return P::kDupe;
    }
    return P::kNewCall;
}

std::optional<platform::ui::CallStanding> CallStandingInPanel(const std::string& call) {
    const KnownLog* known = TheKnownLog();
    const bool takenHere = WorkedThroughTheBridge(call);
    if (known == nullptr) {
        if (!takenHere) return std::nullopt;
        return platform::ui::CallStanding{platform::ui::CallStatus::kWorked, ""};
    }
    const LogMoment& moment = MomentToJudgeBy();
    worked::CallStanding standing = known->StandingOf(call, moment.band, moment.mode);
    if (takenHere && standing.status < worked::CallStatus::Worked) {
        standing.status = worked::CallStatus::Worked;
    }
    return platform::ui::CallStanding{PanelStatusOf(standing.status),
                                      worked::CountryInWords(known->Table(), standing)};
}

}  // namespace

void CopyToCallsign(const std::string& word) { CopyWord(kCopyItems[0], word); }

void WireMainWindowHandlers() {
    auto& w = MainWindow();
    w.frmMain->onShow = FormShow;
    w.frmMain->onResize = FormResize;
    // The geometry is saved after FormClose, as the toolkit's property storage does.
    w.frmMain->onClose = [] {
        BeginEndingFldigiWork();
        FormClose();
        SaveFormGeometry();
    };

    w.RxPanel->onDblClick = RxPanelDblClick;
    w.RxPanel->onMouseDown = RxPanelMouseDown;
    w.RxPanel->onMouseUp = RxPanelMouseUp;
    // A single click on a highlighted call does what the copy menu's "Copy to Callsign
    // (HRD)" does with the picked word.
    w.RxPanel->onCallClick = CopyToCallsign;
    // Each call against the known log (Fldigi's logbook, Torvel's export, the QSOs
    // saved) for the band and mode of the moment; a QSO the bridge took before the log
    // was read still makes the call worked.
    w.RxPanel->SetCallStanding(CallStandingInPanel);
    w.btnClear->onClick = btnClearClick;
    w.btSaveQSO->onClick = btSaveQSOClick;
    w.btnReverse->onClick = btnReverseClick;
    w.lvQsos->onSelect = lvQsosSelect;
    w.btnSaveAgain->onClick = btnSaveAgainClick;
    w.btnInTorvel->onClick = btnInTorvelClick;
    w.btnBrwseExport->onClick = btnBrwseExportClick;

    w.btnBrwseFldigi->onClick = btnBrwseFldigiClick;
    w.btnBrwseMRP40->onClick = btnBrwseMRP40Click;
    w.btnBrwseLogbook->onClick = btnBrwseLogbookClick;
    w.edFldigiPath->onChange = edFldigiPathChange;
    w.edMRP40Path->onChange = edMRP40PathChange;
    w.cbOmniRig->onClick = cbOmniRigClick;
    w.cbSpeakLines->onClick = cbSpeakLinesClick;
    w.btnSave->onClick = btnSaveClick;

    w.mnuFldigi->onClick = mnuFldigiClick;
    w.mnuMRP->onClick = mnuMRPClick;
    // With nothing selected there is nothing to copy: the copy items are greyed, and
    // write nothing (an empty word would empty the field).
    w.PopupMenu1->onPopup = [] {
        PopupMenu1Popup();
        const bool word = !State().SelectedWord.empty();
        for (const CopyItem& copy : kCopyItems) (MainWindow().*copy.item)->SetEnabled(word);
    };
    w.mnuRxEnable->onClick = mnuRxEnableClick;
    for (const CopyItem& copy : kCopyItems) {
        (w.*copy.item)->onClick = [&copy] { CopyWord(copy, State().SelectedWord); };
    }

    w.Timer->onTimer = TimerTimer;
    SetLogbookStage(LogbookStage);
    w.Timer1->onTimer = Timer1Timer;

    logger::SetRigControlWanted([] { return MainWindow().cbOmniRig->Checked(); });
    // After Torvel saved a QSO it shows an empty form, so the tick writes every field again.
    logger::SetAfterLoggerSave([] { State().LoggerWritten.ForgetAll(); });
}

}  // namespace app
