#include "main/poll_cycle.h"

#include <algorithm>

#include "companions/fldigi_logbook.h"
#include "companions/fldigi_rpc.h"
#include "companions/launcher.h"
#include "companions/mrp40_link.h"
#include "logger/band_mode.h"
#include "logger/logger_commands.h"
#include "logger/logger_fields.h"
#include "logger/logger_walk.h"
#include "main/app_state.h"
#include "main/main_window.h"
#include "main/panel_commands.h"
#include "main/rx_text.h"
#include "main/status_bar.h"
#include "platform/message_wait.h"
#include "platform/platform.h"
#include "text/regional_number.h"

namespace app {

namespace {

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

// Received text waits in PendingRxText, with the decoder that sent each stretch of it.
void AddPendingText(const std::string& text, platform::ui::TextSource source) {
    auto& s = State();
    s.PendingRxText += text;
    auto& runs = s.PendingRxSources;
    if (runs.empty() || runs.back().source != source) runs.push_back({source, 0});
    runs.back().end = s.PendingRxText.size();
}

// Each stretch is shown as from its decoder.
void ShowPendingText() {
    auto& s = State();
    platform::ui::Memo& panel = *MainWindow().RxPanel;
    std::size_t shown = 0;
    for (const PendingRxRun& run : s.PendingRxSources) {
        const std::size_t end = std::min(run.end, s.PendingRxText.size());
        if (end <= shown) continue;
        panel.SetTextSource(run.source);
        AddText(panel, s.PendingRxText.substr(shown, end - shown));
        shown = end;
    }
    if (shown < s.PendingRxText.size()) AddText(panel, s.PendingRxText.substr(shown));
    s.PendingRxText.clear();
    s.PendingRxSources.clear();
}

void ShowOrHold() {
    auto& s = State();
    if (s.RxHoldTicks > 0) {
        --s.RxHoldTicks;
    } else {
        ShowPendingText();
    }
}

// The frequency is read when it goes into the logger as a frequency or as a band.
bool FrequencyWanted() {
    return MainWindow().cbFreq->Checked() || !companions::Launcher().WaterfallOnlyStarted;
}

// The record of what the tick wrote into Torvel, forgotten when its window is a new one.
LoggerWrites& WrittenIntoTorvel() {
    LoggerWrites& written = State().LoggerWritten;
    written.WatchWindow(logger::NewQsoWindow());
    return written;
}

void TransferFrequencyOrBand(LoggerWrites& written, double frequency) {
    auto& w = MainWindow();
    if (w.cbFreq->Checked()) {
        written.WriteIfChanged(TickField::kFrequency, text::FormatTwoDecimals(frequency),
                               logger::SetLoggerFrequency);
    } else if (!companions::Launcher().WaterfallOnlyStarted) {
        const std::string text = text::FormatTwoDecimals(frequency);
        State().CurrentBand = logger::FrequencyToBand(text);
        written.WriteIfChanged(TickField::kFrequency, State().CurrentBand,
                               logger::SetLoggerFrequency);
    } else {
        written.Forget(TickField::kFrequency);
    }
}

void TransferMode(const std::string& modemName) {
    if (!MainWindow().cbMode->Checked()) return;
    const std::string shown = logger::GetLoggerMode();
    const std::string wanted = logger::ModemToLoggerMode(modemName);
    if (shown != wanted) logger::SetLoggerMode(wanted);
}

// Each field is written only when Fldigi's value for it changed (LoggerWrites), so a word
// the operator put there stays until then. The call follows what Torvel shows instead.
// An empty call empties call, name, QTH and locator, once, unless in SWL mode, where the
// operator fills them by hand.
void TransferLogFields(LoggerWrites& written, const companions::FldigiTickValues& fldigi) {
    const std::string call = fldigi.call.value_or("");
    const bool emptyCall = call.empty() && !MainWindow().cbSWLMode->Checked();

    if (emptyCall) {
        written.WriteIfChanged(TickField::kCall, "", logger::SetLoggerCall);
    } else {
        written.Forget(TickField::kCall);
        if (!call.empty() && call != logger::GetLoggerCall()) logger::SetLoggerCall(call);
    }
    struct Transfer {
        TickField field;
        std::string value;
        LoggerWrites::Writer writer;
        bool emptiedWithTheCall;
    };
    const Transfer transfers[] = {
        {TickField::kName, fldigi.name.value_or(""), logger::SetLoggerName, true},
        {TickField::kQth, fldigi.qth.value_or(""), logger::SetLoggerQth, true},
        {TickField::kGrid, fldigi.locator.value_or(""), logger::SetLoggerGrid, true},
        {TickField::kRstRcvd, fldigi.rstIn.value_or(""), logger::SetLoggerRstRcvd, false},
        {TickField::kRstSent, fldigi.rstOut.value_or(""), logger::SetLoggerRstSent, false},
    };
    for (const Transfer& t : transfers) {
        if (emptyCall && t.emptiedWithTheCall) {
            written.WriteIfChanged(t.field, "", t.writer);
        } else if (!t.value.empty()) {
            written.WriteIfChanged(t.field, t.value, t.writer);
        } else {
            written.Forget(t.field);
        }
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
    // MRP40's text comes from a window of the ANSI code page.
    AddPendingText(platform::Text().AnsiToUtf8(text), platform::ui::TextSource::kMrp40);
    ShowOrHold();
    if (companions::Mrp40TextFull()) btnClearClick();
}

void FldigiStage() {
    auto& w = MainWindow();
    if (!companions::FldigiRunning()) {
        ShowTrxState(nullptr);
        return;
    }
    w.Timer1->SetEnabled(true);
    // The tick's reads travel together; each value is used below as if read on its own.
    const companions::FldigiTickValues fldigi =
        companions::FldigiPollAll(companions::TickReads(FrequencyWanted(), w.cbMode->Checked()));
    State().ReverseOn = fldigi.reverse.value_or(false);
    ShowTrxState(&fldigi);
    LoggerWrites& written = WrittenIntoTorvel();  // one search for Torvel's window a tick
    TransferFrequencyOrBand(written, fldigi.frequency.value_or(0));
    TransferMode(fldigi.modemName.value_or(""));

    AddPendingText(fldigi.rxText.value_or(""), platform::ui::TextSource::kFldigi);
    ShowOrHold();

    TransferLogFields(written, fldigi);
    if (fldigi.call) w.RxPanel->SetStrongCall(*fldigi.call);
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
    if (!content || !companions::LogbookComplete(*content)) return;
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
