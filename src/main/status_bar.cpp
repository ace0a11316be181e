/*
 * Turns what is known of the link to Fldigi, and of the QSOs it logged, into words, captions and
 * colours on the main window. FldigiLinkStateOf boils the window and the latest exchange down to
 * one state, and both the status bar's link part and the status box with its reverse button are
 * drawn from that state, so they judge the link by the same rule. The QSO part takes its own path,
 * where a short-lived note may stand in for the status text.
 */
#include "main/status_bar.h"

#include "companions/fldigi_exchange.h"
#include "companions/fldigi_rpc.h"
#include "companions/mrp40_link.h"
#include "main/main_window.h"
#include "main/panel_commands.h"
#include "main/qso_delivery.h"
#include "main/qso_status_speech.h"
#include "main/status_note.h"
#include "platform/platform.h"

namespace app {

namespace {

constexpr int kLinkPart = 0;
constexpr int kQsoPart = 1;
// The lowest byte is red and the next one green, so 0x0000FF is red, not blue.
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x008000;

}  // namespace

FldigiLinkState FldigiLinkStateOf(bool fldigiWindow, const companions::FldigiLinkRecord& link) {
    // The window counts before the record: a good answer left from an earlier exchange must not
    // show as connected once the window is gone.
    if (!fldigiWindow) return FldigiLinkState::kNotRunning;
    switch (link.last) {
        case companions::FldigiAnswer::kAnswered:
        // A fault is still a reply in Fldigi's own manner, so the link itself works.
        case companions::FldigiAnswer::kFault:
            return FldigiLinkState::kConnected;
        case companions::FldigiAnswer::kNotFldigi:
            return FldigiLinkState::kNotFldigi;
        case companions::FldigiAnswer::kNone:
        case companions::FldigiAnswer::kRefused:
        case companions::FldigiAnswer::kNoAnswer:
            break;
    }
    return FldigiLinkState::kNoAnswer;
}

std::string LinkPartText(FldigiLinkState state, std::uint16_t port, bool mrp40Reading) {
    const std::string portText = std::to_string(port);
    switch (state) {
        case FldigiLinkState::kNotRunning:
            // mrp40Reading matters in this state alone; with a Fldigi window there, the text is
            // about Fldigi.
            return mrp40Reading ? "MRP40: reading" : "Fldigi: not running";
        case FldigiLinkState::kConnected:
            return "Fldigi: connected";
        case FldigiLinkState::kNotFldigi:
            return "Fldigi: port " + portText + " answers, but not as Fldigi";
        case FldigiLinkState::kNoAnswer:
            break;
    }
    return "Fldigi: no answer on port " + portText;
}

FldigiLinkState CurrentFldigiLink() {
    return FldigiLinkStateOf(companions::FldigiWindow != 0, companions::FldigiLinkSeen());
}

void ShowFldigiLink() {
    // MRP40's window as the tick's MRP40 stage found it.
    const bool mrp40 = companions::Mrp40Link().Mrp40Window != 0;
    MainWindow().StatusBar1->SetPartText(
        kLinkPart, LinkPartText(CurrentFldigiLink(), companions::FldigiPort(), mrp40));
}

void ShowTrxState(const companions::FldigiTickValues* values) {
    auto& w = MainWindow();
    const FldigiLinkState state = CurrentFldigiLink();
    w.btnReverse->SetEnabled(state == FldigiLinkState::kConnected);
    // Drops the sideband caption left from the last connected tick, which may no longer hold.
    if (state != FldigiLinkState::kConnected) w.btnReverse->SetCaption("Reverse");
    if (state != FldigiLinkState::kConnected || values == nullptr) {
        w.lbTxRx->SetCaption("--");
        w.lbTxRx->SetFontColor(kGrey);
        return;
    }
    if (values->reverse) w.btnReverse->SetCaption(SidebandCaption(*values->reverse));
    // A missing status becomes an empty string, matches neither branch and so leaves the box as it
    // was.
    const std::string status = values->trxStatus.value_or("");
    if (status == "tx") {
        w.lbTxRx->SetCaption("TX");
        w.lbTxRx->SetFontColor(kRed);
    } else if (status == "rx") {
        w.lbTxRx->SetCaption("RX");
        w.lbTxRx->SetFontColor(kGreen);
    }
}

void ShowQsoStatus() {
    // The note is compared with the plain QSO text, so that text goes in unaltered; the result is
    // both spoken and shown.
    const std::string text = WithStatusNote(QsoStatusText());
    SayQsoStatus(*MainWindow().StatusBar1, text);
    MainWindow().StatusBar1->SetPartText(kQsoPart, text);
}

}  // namespace app
