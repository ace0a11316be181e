#include "main/poll_cycle.h"

#include "companions/fldigi_rpc.h"
#include "companions/launcher.h"
#include "companions/mrp40_link.h"
#include "logger/band_mode.h"
#include "logger/logger_commands.h"
#include "logger/logger_fields.h"
#include "main/app_state.h"
#include "main/logbook_file.h"
#include "main/main_window.h"
#include "main/panel_commands.h"
#include "main/rx_text.h"
#include "main/status_bar.h"
#include "platform/message_wait.h"
#include "platform/platform.h"
#include "platform/regional_number.h"

namespace app {

namespace {

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x008000;

// Waits while the window keeps handling messages; nested ticks may run in here.
void Delay(std::uint32_t milliseconds) { platform::WaitProcessingMessages(milliseconds); }

bool ForceForegroundWindow(platform::WindowHandle window) {
    auto& ws = platform::Windows();
    const platform::WindowHandle foreground = ws.GetForegroundWindow();
    if (foreground == window) return true;
    const platform::ThreadId foregroundThread = ws.GetWindowThreadProcessId(foreground);
    const platform::ThreadId windowThread = ws.GetWindowThreadProcessId(window);
    bool ok;
    if (foregroundThread == windowThread) {
        ok = ws.SetForegroundWindow(window);
    } else {
        ws.AttachThreadInput(foregroundThread, windowThread, true);
        ok = ws.SetForegroundWindow(window);
        ws.AttachThreadInput(foregroundThread, windowThread, false);
    }
    ws.ShowWindow(window, ws.IsIconic(window) ? platform::kSwRestore : platform::kSwShow);
    return ok;
}

// Converts what was appended since the last conversion from the ANSI code page to
// UTF-8; no byte is ever converted twice.
void ConvertPendingTail() {
    auto& s = State();
    if (s.PendingRxConverted < s.PendingRxText.size()) {
        const std::string tail = s.PendingRxText.substr(s.PendingRxConverted);
        s.PendingRxText.resize(s.PendingRxConverted);
        s.PendingRxText += platform::Text().AnsiToUtf8(tail);
    }
    s.PendingRxConverted = s.PendingRxText.size();
}

void ShowPendingText() {
    auto& s = State();
    if (!s.PendingRxText.empty()) AddText(*MainWindow().RxPanel, s.PendingRxText);
    s.PendingRxText.clear();
    s.PendingRxConverted = 0;
}

void ShowOrHold() {
    auto& s = State();
    if (s.RxHoldTicks > 0) {
        --s.RxHoldTicks;
    } else {
        ShowPendingText();
    }
}

void TransferFrequencyOrBand() {
    auto& w = MainWindow();
    if (w.cbFreq->Checked()) {
        logger::SetLoggerFrequency(platform::FormatTwoDecimals(companions::FldigiGetFrequency()));
    } else if (!companions::Launcher().WaterfallOnlyStarted) {
        const std::string text = platform::FormatTwoDecimals(companions::FldigiGetFrequency());
        State().CurrentBand = logger::FrequencyToBand(text);
        logger::SetLoggerFrequency(State().CurrentBand);
    }
}

void TransferMode() {
    if (!MainWindow().cbMode->Checked()) return;
    const std::string shown = logger::GetLoggerMode();
    const std::string wanted = logger::ModemToLoggerMode(companions::FldigiGetModemName());
    if (shown != wanted) logger::SetLoggerMode(wanted);
}

void TransferLogFields() {
    const std::string call = companions::FldigiGetCall();
    const std::string name = companions::FldigiGetName();
    const std::string qth = companions::FldigiGetQth();
    const std::string locator = companions::FldigiGetLocator();
    const std::string rstIn = companions::FldigiGetRstIn();
    const std::string rstOut = companions::FldigiGetRstOut();
    const std::string loggerCall = logger::GetLoggerCall();

    if (!call.empty() && call != loggerCall) logger::SetLoggerCall(call);
    if (!name.empty()) logger::SetLoggerName(name);
    if (!qth.empty()) logger::SetLoggerQth(qth);
    if (!locator.empty()) logger::SetLoggerGrid(locator);
    if (!rstIn.empty()) logger::SetLoggerRstRcvd(rstIn);
    if (!rstOut.empty()) logger::SetLoggerRstSent(rstOut);
    if (call.empty() && !MainWindow().cbSWLMode->Checked()) {
        logger::SetLoggerCall("");
        logger::SetLoggerName("");
        logger::SetLoggerQth("");
        logger::SetLoggerGrid("");
    }
}

}  // namespace

void KeepOnTopStage() {
    auto& w = MainWindow();
    if (!w.cbFldigiOnTop->Checked()) return;
    const platform::WindowHandle fldigi = companions::FldigiWindow;
    auto& ws = platform::Windows();
    if (fldigi == 0 || ws.GetForegroundWindow() != fldigi || w.frmMain->IsMinimised()) return;
    ForceForegroundWindow(w.frmMain->Handle());
    Delay(50);
    ws.SetWindowPos(fldigi, w.frmMain->Handle(), 0, 0, 0, 0,
                    platform::kSwpNoSize | platform::kSwpNoMove | platform::kSwpNoActivate);
}

void Mrp40Stage() {
    if (!companions::Mrp40Running()) return;
    const std::string text = companions::Mrp40ReadNewText();
    if (text.empty()) return;
    State().PendingRxText += text;
    ConvertPendingTail();
    ShowOrHold();
    if (companions::Mrp40TextFull()) btnClearClick();
}

void FldigiStage() {
    auto& w = MainWindow();
    if (!companions::FldigiRunning()) {
        w.lbTxRx->SetCaption("");
        return;
    }
    w.Timer1->SetEnabled(true);
    const std::string status = companions::FldigiGetTrxStatus();
    State().ReverseOn = companions::FldigiGetReverse();
    w.btnReverse->SetCaption(State().ReverseOn ? "LSB" : "USB");
    if (status == "tx") {
        w.lbTxRx->SetCaption("TX");
        w.lbTxRx->SetFontColor(kRed);
    } else if (status == "rx") {
        w.lbTxRx->SetCaption("RX");
        w.lbTxRx->SetFontColor(kGreen);
    }
    TransferFrequencyOrBand();
    TransferMode();

    State().PendingRxText += companions::FldigiGetRxData();
    ConvertPendingTail();
    ShowOrHold();

    TransferLogFields();
    platform::Windows().HideCaret(w.RxPanel->Handle());
}

// One save in the logger per logged QSO: a logbook Fldigi is still writing (empty, or
// ending inside a record) waits for the next tick; one that was saved but could not be
// deleted is not saved again while its content stays the same, only deleted once it can.
void LogbookStage() {
    auto& s = State();
    auto& files = platform::Files();
    const std::string& logbook = s.FldigiLogbookPath;
    if (!files.FileExists(logbook)) {
        s.UndeletedLogbook.reset();
        return;
    }
    std::string error;
    const std::optional<std::string> content = files.ReadFile(logbook, error);
    if (!content || !LogbookComplete(*content)) return;
    if (s.UndeletedLogbook == content) {
        if (files.RemoveFile(logbook)) s.UndeletedLogbook.reset();
        return;
    }
    logger::SaveLoggerQso();
    ShowSavedQso(*content);
    if (files.RemoveFile(logbook)) {
        s.UndeletedLogbook.reset();
    } else {
        s.UndeletedLogbook = content;
    }
    companions::FldigiClearLog();
}

void TimerTimer() {
    KeepOnTopStage();
    Mrp40Stage();
    FldigiStage();
    ShowFldigiLink();
    LogbookStage();
}

}  // namespace app
