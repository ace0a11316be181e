#include "main/status_bar.h"

#include "companions/fldigi_logbook.h"
#include "companions/fldigi_rpc.h"
#include "main/main_window.h"
#include "platform/platform.h"

namespace app {

namespace {

constexpr int kLinkPart = 0;
constexpr int kSavedPart = 1;
constexpr std::uint32_t kGrey = 0x808080;

}  // namespace

FldigiLinkState CurrentFldigiLink() {
    if (companions::FldigiWindow == 0) return FldigiLinkState::kNotRunning;
    switch (companions::FldigiLink().last) {
        case companions::FldigiAnswer::kAnswered:
        case companions::FldigiAnswer::kFault:
            return FldigiLinkState::kConnected;
        case companions::FldigiAnswer::kNone:
        case companions::FldigiAnswer::kRefused:
        case companions::FldigiAnswer::kNoAnswer:
            break;
    }
    return FldigiLinkState::kNoAnswer;
}

std::string FldigiLinkText(FldigiLinkState state) {
    switch (state) {
        case FldigiLinkState::kNotRunning:
            return "Fldigi: not running";
        case FldigiLinkState::kConnected:
            return "Fldigi: connected";
        case FldigiLinkState::kNoAnswer:
            break;
    }
    return "Fldigi: no answer on port " + std::to_string(companions::FldigiPort());
}

void ShowFldigiLink() {
    auto& w = MainWindow();
    const FldigiLinkState state = CurrentFldigiLink();
    w.StatusBar1->SetPartText(kLinkPart, FldigiLinkText(state));
    // Once Fldigi has answered, the box and the button keep what it said last.
    if (companions::FldigiLink().everAnswered) return;
    w.lbTxRx->SetCaption("--");
    w.lbTxRx->SetFontColor(kGrey);
    w.btnReverse->SetCaption("Reverse");
}

void ShowSavedQso(const std::string& logbook) {
    const companions::LoggedQso qso = companions::LastLoggedQso(logbook);
    std::string text =
        "Saved " + (qso.call.empty() ? std::string("QSO") : platform::Text().AnsiToUtf8(qso.call));
    if (!qso.timeOn.empty()) text += " " + qso.timeOn;
    MainWindow().StatusBar1->SetPartText(kSavedPart, text);
}

}  // namespace app
