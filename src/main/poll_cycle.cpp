#include "main/poll_cycle.h"

#include <algorithm>
#include <utility>

#include "companions/fldigi_exchange.h"
#include "companions/fldigi_rpc.h"
#include "companions/mrp40_link.h"
#include "logger/band_mode.h"
#include "logger/logger_commands.h"
#include "logger/logger_fields.h"
#include "logger/logger_walk.h"
#include "main/app_state.h"
#include "main/frequency_field.h"
#include "main/launch_handlers.h"
#include "main/log_moment.h"
#include "main/logbook_wake.h"
#include "main/main_window.h"
#include "main/panel_commands.h"
#include "main/qso_delivery.h"
#include "main/qso_page.h"
#include "main/rx_text.h"
#include "main/status_bar.h"
#include "platform/platform.h"

namespace app {

namespace {

using logger::LoggerField;

// Top-level windows are few; the bound only guards against a stacking order that changes
// under the walk.
constexpr int kMaxStackingSteps = 4096;

// Whether window lies somewhere above other in the stacking order.
bool Above(platform::WindowHandle window, platform::WindowHandle other) {
    auto& ws = platform::Windows();
    platform::WindowHandle w = ws.GetWindow(other, platform::kGwHwndPrev);
    for (int i = 0; w != 0 && i < kMaxStackingSteps; ++i) {
        if (w == window) return true;
        w = ws.GetWindow(w, platform::kGwHwndPrev);
    }
    return false;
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
        AddTextFrom(panel, run.source, s.PendingRxText.substr(shown, end - shown));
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

// The record of what the tick wrote into Torvel, forgotten when its window is a new one.
LoggerWrites& WrittenIntoTorvel() {
    LoggerWrites& written = State().LoggerWritten;
    written.WatchWindow(logger::NewQsoWindow());
    return written;
}

// The frequency, or the band it lies in, when Fldigi told it; written when it changed.
void TransferFrequencyOrBand(LoggerWrites& written, std::optional<double> frequency) {
    if (!FrequencyFieldWanted()) {
        written.Forget(LoggerField::kFrequency);
        return;
    }
    if (!frequency) return;
    const std::string text = FrequencyFieldText(*frequency);
    if (!MainWindow().cbFreq->Checked()) State().CurrentBand = text;
    written.WriteIfChanged(LoggerField::kFrequency, text);
}

// Torvel's mode for Fldigi's modem, written when it changed and Torvel shows another: a
// mode the operator typed stays until Fldigi's modem changes. A modem Torvel has no mode
// for empties the field.
void TransferMode(LoggerWrites& written, const std::optional<std::string>& modemName) {
    if (!MainWindow().cbMode->Checked()) {
        written.Forget(LoggerField::kMode);
        return;
    }
    if (!modemName || written.Window() == 0) return;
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
    if (!fldigi.call || written.Window() == 0) return;
    const std::string& call = *fldigi.call;
    const bool emptyCall = call.empty() && !MainWindow().cbSWLMode->Checked();

    if (emptyCall) {
        written.WriteIfChanged(LoggerField::kCall, "");
    } else {
        written.Forget(LoggerField::kCall);
        // Kept in the record, so that a QSO filled in later knows the call is the bridge's.
        if (!call.empty() && call != logger::GetLoggerCall(written.Window())) {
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

// The window goes in front of Fldigi's by the stacking order alone: Fldigi stays the
// foreground window with the keyboard focus, so what the operator types there arrives.
// The bridge's own window rises first; where the system does not let it, Fldigi's goes
// behind it instead, posted so that a Fldigi that does not answer does not hold the tick.
void KeepOnTopStage() {
    auto& w = MainWindow();
    if (!w.cbFldigiOnTop->Checked()) return;
    const platform::WindowHandle fldigi = companions::FldigiWindow;
    auto& ws = platform::Windows();
    if (fldigi == 0 || ws.GetForegroundWindow() != fldigi || w.frmMain->IsMinimised()) return;
    const platform::WindowHandle bridge = w.frmMain->Handle();
    if (Above(bridge, fldigi)) return;
    constexpr unsigned kStackingOnly =
        platform::kSwpNoSize | platform::kSwpNoMove | platform::kSwpNoActivate;
    ws.SetWindowPos(bridge, platform::kHwndTop, 0, 0, 0, 0,
                    kStackingOnly | platform::kSwpNoOwnerZOrder);
    if (Above(bridge, fldigi)) return;
    ws.SetWindowPos(fldigi, bridge, 0, 0, 0, 0, kStackingOnly | platform::kSwpAsyncWindowPos);
}

// While no MRP40 runs, its window is looked for on every kMrp40LookEveryTicks-th tick only:
// a search by title asks Wine's server for the title of each top-level window of the
// desktop, the bulk of an idle tick's cost. A decoder that starts meanwhile keeps its text
// in its window until the next look; one that runs is looked at on every tick.
bool Mrp40Looked() {
    auto& link = companions::Mrp40Link();
    if (link.Mrp40Window == 0 && link.ticksUnseen++ % kMrp40LookEveryTicks != 0) return false;
    const bool running = companions::Mrp40Running();
    link.ticksUnseen = running ? 0 : 1;
    return running;
}

void Mrp40Stage() {
    if (!Mrp40Looked()) return;
    const std::string text = companions::Mrp40ReadNewText();
    if (text.empty()) return;
    // MRP40's text comes from a window of the ANSI code page.
    AddPendingText(platform::Text().AnsiToUtf8(text), platform::ui::TextSource::kMrp40);
    ShowOrHold();
    if (companions::Mrp40TextFull()) btnClearClick();
}

// The tick's reads go to the exchange's worker as one round, first thing in the tick, so
// that Fldigi answers while the window's thread does the MRP40 and logbook stages; a command
// those stages hand meanwhile (the clearing after a save) marks the round overtaken. A round
// handed before that the worker has finished since is taken first.
FldigiTick HandFldigiReads() {
    FldigiTick tick;
    tick.round = companions::TakeFldigiRound(0);
    tick.fldigiRuns = companions::FldigiRunning();
    if (!tick.fldigiRuns) {
        tick.round.reset();  // what a Fldigi that has gone said is no news
        return tick;
    }
    tick.handed = companions::HandFldigiRound(
        companions::TickReads(FrequencyFieldWanted(), MainWindow().cbMode->Checked()),
        companions::FldigiWindow);
    return tick;
}

// The tick uses a round the worker has finished: the one handed at the start of this tick
// when Fldigi answers within kFreshRoundWaitMs, as it does on this machine, else the one
// handed before, once it is back. Meanwhile the tick knows nothing new and moves nothing;
// the window never waits longer.
void FldigiStage(FldigiTick tick) {
    auto& w = MainWindow();
    if (!tick.fldigiRuns) {
        ShowTrxState(nullptr);
        FollowLogMoment(std::nullopt, std::nullopt);  // the band and mode Torvel shows
        return;
    }
    w.Timer1->SetEnabled(true);
    std::optional<companions::FldigiRound>& round = tick.round;
    if (!round && tick.handed) round = companions::TakeFldigiRound(kFreshRoundWaitMs);
    if (!round) {
        ShowOrHold();
        return;
    }
    // The round's reads travel together; each value is used below as if read on its own.
    companions::FldigiTickValues& fldigi = round->values;
    if (round->overtaken) {
        // A command the operator gave since (a copied word, the reverse button, a cleared
        // log) changed what these were read from: the next round tells.
        for (auto* field : {&fldigi.call, &fldigi.name, &fldigi.qth, &fldigi.locator, &fldigi.rstIn,
                            &fldigi.rstOut}) {
            field->reset();
        }
        fldigi.reverse.reset();
    } else if (!fldigi.reverse) {
        fldigi.reverse = false;  // a failed read shows "USB"
    }
    if (fldigi.reverse) State().ReverseOn = *fldigi.reverse;
    ShowTrxState(&fldigi);
    // While a QSO's save is not known to have ended, Torvel's form is left as it is: the
    // logbook stage reads from it whether Torvel saved.
    const bool formInUse = QsoSaveUnsettled();
    LoggerWrites& written = WrittenIntoTorvel();  // one search for Torvel's window a tick
    if (!formInUse) {
        TransferFrequencyOrBand(written, fldigi.frequency);
        TransferMode(written, fldigi.modemName);
    }

    FollowLogMoment(fldigi.frequency, fldigi.modemName);
    AddPendingText(fldigi.rxText.value_or(""), platform::ui::TextSource::kFldigi);
    ShowOrHold();

    if (!formInUse) TransferLogFields(written, fldigi);
    if (fldigi.call) w.RxPanel->SetStrongCall(*fldigi.call);
}

// Each QSO Fldigi logs reaches Torvel once: what is new in its logbook is taken, then the
// oldest QSO waiting is saved in Torvel. Run by the tick and by a write into the logbook's
// folder that looks like an append, never one inside the other: a message handled while
// Torvel is written to (a wake, a tick) would fill Torvel's form under a fill or a save
// under way.
void LogbookStage() {
    static bool running = false;
    if (running) return;
    struct Running {
        Running() { running = true; }
        ~Running() { running = false; }
    } const guard;
    TakeNewQsos();
    SaveWaitingQso();
    ShowQsoStatus();
    ShowQsoFates();
    KeepLogbookWatched(FollowedLogbookPath(), FollowedLogbookFound(), [] {
        if (LogbookLooksAppended()) LogbookStage();
    });
}

// The logbook stage comes before Fldigi's: a QSO Fldigi has logged is saved in Torvel with
// the form as the operator left it, before Fldigi's fields, cleared by its save, flow in.
void TimerTimer() {
    KeepOnTopStage();
    FldigiTick fldigi = HandFldigiReads();
    Mrp40Stage();
    LogbookStage();
    FldigiStage(std::move(fldigi));
    ShowFldigiLink();
    ShowStartItems();
}

}  // namespace app
