// What the receive panel tells screen readers as its text and selection move: the Text
// pattern's TextChanged, paced (ui_rules/speech_pacing.h) so that a decoder's flood never
// buries a reader; TextSelectionChanged on each move of the caret or the selection; and,
// while a screen reader runs, each complete new line as a notification (a burst as one
// summary), unless the operator switched that off. The line still being written is not
// said: it is said once a line follows it. A callsign selected is said in words, with its
// country and status (panel::CallInWords).
#pragma once

#include <cstdint>

#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_uia_events.h"
#include "ui_rules/speech_pacing.h"

namespace platform::win32 {

class PanelSpeech {
  public:
    // The panel's WM_TIMER for the owed TextChanged.
    static constexpr UINT_PTR kTimerId = 3;
    static constexpr std::uint32_t kChangeIntervalMs = 250;

    PanelSpeech(Win32RxPanel& panel, IRawElementProviderSimple* element);
    // The panel is going: nothing more is said.
    void Disconnect();
    // Lines were set, added or dropped.
    void TextChanged() { textChanged_ = true; }
    // The panel was emptied: its lines are numbered from 0 again.
    void TextCleared();
    // The panel has caught up with a batch of changes: their events are raised.
    void Refreshed();
    void TimerElapsed();
    void SetAnnounceLines(bool on) { announceLines_ = on; }

  private:
    // A selection that is a callsign is said in words: "VP8ABC, Falkland Islands, new one".
    void AnnounceSelectedCall();
    void RaiseTextChanged();
    // The panel's timer fires when the owed TextChanged is due.
    void WaitForOwedChange(std::uint32_t now);
    void AnnounceNewLines();

    Win32RxPanel* panel_;
    IRawElementProviderSimple* element_;
    ui_rules::ChangePacing pacing_{kChangeIntervalMs};
    bool textChanged_ = false;
    Win32RxPanel::Place anchor_;
    Win32RxPanel::Place caret_;
    // The number of the first line not yet looked at for saying.
    std::uint64_t unsaidFrom_ = 0;
    bool announceLines_ = true;
};

}  // namespace platform::win32
