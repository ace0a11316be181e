#include "main/status_bar.h"

#include "companions/fldigi_rpc.h"
#include "main/main_window.h"
#include "main/qso_delivery.h"
#include "platform/platform.h"

namespace app {

namespace {

constexpr int kLinkPart = 0;
constexpr int kQsoPart = 1;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x008000;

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
    MainWindow().StatusBar1->SetPartText(kLinkPart, FldigiLinkText(CurrentFldigiLink()));
}

void ShowTrxState(const companions::FldigiTickValues* values) {
    auto& w = MainWindow();
    if (!companions::FldigiLink().everAnswered) {
        w.lbTxRx->SetCaption("--");
        w.lbTxRx->SetFontColor(kGrey);
        w.btnReverse->SetCaption("Reverse");
        return;
    }
    if (values == nullptr) {
        w.lbTxRx->SetCaption("");
        return;
    }
    w.btnReverse->SetCaption(values->reverse.value_or(false) ? "LSB" : "USB");
    const std::string status = values->trxStatus.value_or("");
    if (status == "tx") {
        w.lbTxRx->SetCaption("TX");
        w.lbTxRx->SetFontColor(kRed);
    } else if (status == "rx") {
        w.lbTxRx->SetCaption("RX");
        w.lbTxRx->SetFontColor(kGreen);
    }
}

void ShowQsoStatus() { MainWindow().StatusBar1->SetPartText(kQsoPart, QsoStatusText()); }

}  // namespace app
