#include "main/poll_cycle.h"

#include <algorithm>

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
#include "main/qso_delivery.h"
#include "main/rx_text.h"
#include "main/status_bar.h"
#include "platform/message_wait.h"
#include "platform/platform.h"
#include "text/regional_number.h"

namespace app {

namespace {

using logger::LoggerField;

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

// The frequency, or the band it lies in, when Fldigi told it; written when it changed.
void TransferFrequencyOrBand(LoggerWrites& written, std::optional<double> frequency) {
    auto& w = MainWindow();
    if (!w.cbFreq->Checked() && companions::Launcher().WaterfallOnlyStarted) {
        written.Forget(LoggerField::kFrequency);
        return;
    }
    if (!frequency) return;
    const std::string kilohertz = text::FormatTwoDecimals(*frequency);
    if (w.cbFreq->Checked()) {
        written.WriteIfChanged(LoggerField::kFrequency, kilohertz);
    } else {
        State().CurrentBand = logger::FrequencyToBand(kilohertz);
        written.WriteIfChanged(LoggerField::kFrequency, State().CurrentBand);
    }
}

// Torvel's mode for Fldigi's modem, written when it changed and Torvel shows another: a
// mode the operator typed stays until Fldigi's modem changes. A modem Torvel has no mode
// for empties the field.
void TransferMode(LoggerWrites& written, const std::optional<std::string>& modemName) {
    if (!MainWindow().cbMode->Checked()) {
        written.Forget(LoggerField::kMode);
        return;
    }
    if (!modemName) return;
    const std::string wanted = logger::ModemToLoggerMode(*modemName);
    if (written.Written(LoggerField::kMode) == wanted) return;
    if (logger::GetLoggerMode() == wanted.substr(0, 9)) {
        written.Note(LoggerField::kMode, wanted);
    } else {
        written.Write(LoggerField::kMode, wanted);
    }
}

// Each field is written only when Fldigi's value for it changed (LoggerWrites), so a word
// the operator put there stays until then. The call follows what Torvel shows instead.
// An empty call empties call, name, QTH and locator, once, unless in SWL mode, where the
// operator fills them by hand. What Fldigi did not answer is unknown, not empty: it
// writes nothing, and the record of what was written stays.
void TransferLogFields(LoggerWrites& written, const companions::FldigiTickValues& fldigi) {
    if (!fldigi.call) return;
    const std::string& call = *fldigi.call;
    const bool emptyCall = call.empty() && !MainWindow().cbSWLMode->Checked();

    if (emptyCall) {
        written.WriteIfChanged(LoggerField::kCall, "");
    } else {
        written.Forget(LoggerField::kCall);
        // Kept in the record, so that a QSO filled in later knows the call is the bridge's.
        if (!call.empty() && call != logger::GetLoggerCall()) {
            written.Write(LoggerField::kCall, call);
        } else if (!call.empty()) {
            written.Note(LoggerField::kCall, call);
        }
    }
    struct Transfer {
        LoggerField field;
        const std::optional<std::string>& value;
        bool emptiedWithTheCall;
    };
    const Transfer transfers[] = {
        {LoggerField::kName, fldigi.name, true},       {LoggerField::kQth, fldigi.qth, true},
        {LoggerField::kGrid, fldigi.locator, true},    {LoggerField::kRstRcvd, fldigi.rstIn, false},
        {LoggerField::kRstSent, fldigi.rstOut, false},
    };
    for (const Transfer& t : transfers) {
        if (emptyCall && t.emptiedWithTheCall) {
            written.WriteIfChanged(t.field, "");
        } else if (!t.value) {
            continue;
        } else if (!t.value->empty()) {
            written.WriteIfChanged(t.field, *t.value);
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
    // While a QSO's save is not known to have ended, Torvel's form is left as it is: the
    // logbook stage reads from it whether Torvel saved.
    const bool formInUse = QsoSaveUnsettled();
    LoggerWrites& written = WrittenIntoTorvel();  // one search for Torvel's window a tick
    if (!formInUse) {
        TransferFrequencyOrBand(written, fldigi.frequency);
        TransferMode(written, fldigi.modemName);
    }

    AddPendingText(fldigi.rxText.value_or(""), platform::ui::TextSource::kFldigi);
    ShowOrHold();

    if (!formInUse) TransferLogFields(written, fldigi);
    if (fldigi.call) w.RxPanel->SetStrongCall(*fldigi.call);
    platform::Windows().HideCaret(w.RxPanel->Handle());
}

// Each QSO Fldigi logs reaches Torvel once: what is new in its logbook is taken, then the
// oldest QSO waiting is saved in Torvel.
void LogbookStage() {
    TakeNewQsos();
    SaveWaitingQso();
    ShowQsoStatus();
}

void TimerTimer() {
    KeepOnTopStage();
    Mrp40Stage();
    FldigiStage();
    ShowFldigiLink();
    LogbookStage();
}

}  // namespace app
