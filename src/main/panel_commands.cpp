/*
 * Turns clicks beside the receive panel into changes of shared state and commands handed to
 * Fldigi's exchange; the tick reads that state later to show or hold received text.
 */
#include "main/panel_commands.h"

#include "companions/fldigi_exchange.h"
#include "companions/fldigi_rpc.h"
#include "companions/mrp40_link.h"
#include "logger/logger_commands.h"
#include "main/app_state.h"
#include "main/main_window.h"
#include "main/qso_delivery.h"
#include "main/status_bar.h"

namespace app {

void btnClearClick() {
    auto& w = MainWindow();
    auto& s = State();
    w.RxPanel->Clear();
    // Text held while receiving was off is dropped too, or the tick would show it in the emptied
    // panel once the hold ends.
    if (!w.mnuRxEnable->Checked()) {
        w.mnuRxEnable->SetChecked(true);
        s.PendingRxText.clear();
        s.PendingRxSources.clear();
        // The start of a character Fldigi has not finished goes with the pending text.
        companions::HandFldigiCommand({}, companions::ForgetFldigiCutCharacter);
        s.RxHoldTicks = 0;
    }
    if (companions::FldigiRunning()) {
        companions::HandFldigiCommand("the clearing of Fldigi's receive text",
                                      companions::FldigiClearRx);
    }
    if (companions::Mrp40Running()) companions::Mrp40ClearText();
}

void btnReverseClick() {
    const bool reverse = !State().ReverseOn;
    // ReverseOn stays as it is until a tick reads Fldigi's setting back; the caption changes at
    // once.
    companions::HandFldigiCommand(
        std::string("Fldigi's reverse setting ") + (reverse ? "on" : "off"),
        [reverse] { companions::FldigiSetReverse(reverse); });
    MainWindow().btnReverse->SetCaption(SidebandCaption(reverse));
}

std::string SidebandCaption(bool reverse) { return reverse ? "LS&B" : "US&B"; }

void btSaveQSOClick() {
    SaveQsoByHand();
    ShowQsoStatus();
}

void mnuRxEnableClick() {
    platform::ui::MenuItem& item = *MainWindow().mnuRxEnable;
    if (item.Checked()) {
        // While the count is above zero the tick holds text back; at zero it shows all that piled
        // up.
        State().RxHoldTicks = kReceivingOff;
        item.SetChecked(false);
    } else {
        item.SetChecked(true);
        State().RxHoldTicks = 0;
    }
}

}  // namespace app
