/*
 * Turns changes of the panel's text and selection into UI Automation events and spoken
 * notifications. Refreshed compares the selection with the last one reported, then asks the pacing
 * whether a text event may go out now; if not, a timer on the panel's window brings the owed event
 * to TimerElapsed. New lines are announced on the same path as the text event, so they are paced
 * with it.
 */
#include "platform/win32/win32_panel_speech.h"

#include <algorithm>
#include <string>
#include <vector>

#include "panel/looks.h"
#include "platform/win32/win32_panel_automation.h"
#include "text/callsign_shape.h"

namespace platform::win32 {

PanelSpeech::PanelSpeech(Win32RxPanel& panel, IRawElementProviderSimple* element)
    : panel_(&panel), element_(element), anchor_(panel.Anchor()), caret_(panel.Caret()) {}

void PanelSpeech::Disconnect() {
    if (panel_ != nullptr && panel_->Hwnd() != nullptr) KillTimer(panel_->Hwnd(), kTimerId);
    panel_ = nullptr;
}

void PanelSpeech::TextCleared() {
    // An old, higher number would keep the renumbered lines from being said.
    unsaidFrom_ = 0;
    textChanged_ = true;
}

void PanelSpeech::Refreshed() {
    if (panel_ == nullptr) return;
    const Win32RxPanel::Place anchor = panel_->Anchor(), caret = panel_->Caret();
    if (anchor != anchor_ || caret != caret_) {
        anchor_ = anchor;
        caret_ = caret;
        uia::RaiseEvent(element_, uia::kTextSelectionChangedEventId);
        AnnounceSelectedCall();
    }
    if (!textChanged_) return;
    textChanged_ = false;
    const std::uint32_t now = GetTickCount();
    if (pacing_.Changed(now)) {
        RaiseTextChanged();
    } else {
        WaitForOwedChange(now);
    }
}

void PanelSpeech::TimerElapsed() {
    if (panel_ == nullptr) return;
    // A Windows timer repeats until killed; this one is set anew only while an event is still
    // owed.
    KillTimer(panel_->Hwnd(), kTimerId);
    const std::uint32_t now = GetTickCount();
    if (pacing_.Due(now)) {
        RaiseTextChanged();
    } else {
        WaitForOwedChange(now);
    }
}

void PanelSpeech::WaitForOwedChange(std::uint32_t now) {
    if (const auto wait = pacing_.OwedIn(now)) {
        // Setting the same id replaces a running timer, so at most one is pending.
        SetTimer(panel_->Hwnd(), kTimerId, std::max<std::uint32_t>(*wait, USER_TIMER_MINIMUM),
                 nullptr);
    }
}

void PanelSpeech::AnnounceSelectedCall() {
    // A call's status is its colour on screen; a reader hears it in words.
    const std::string selected = panel_->SelText();
    if (!text::IsCallsignShaped(selected)) return;
    uia::Announce(element_, panel_->View().WordsOfCall(selected), uia::NotificationKind_Other,
                  uia::NotificationProcessing_MostRecent, L"SelectedCall");
}

void PanelSpeech::RaiseTextChanged() {
    uia::RaiseEvent(element_, uia::kTextChangedEventId);
    AnnounceNewLines();
}

void PanelSpeech::AnnounceNewLines() {
    const text::LineStore& lines = panel_->Lines();
    if (lines.Empty()) return;
    // Every line but the last, which a decoder may still be writing.
    const std::uint64_t open = lines.NumberOf(lines.Count() - 1);
    if (!announceLines_) {
        unsaidFrom_ = open;  // switched on later, it does not bring up the past
        return;
    }
    std::vector<std::string> complete;
    for (std::uint64_t number = std::max(unsaidFrom_, lines.FirstNumber()); number < open;
         ++number) {
        complete.push_back(lines.Text(static_cast<std::size_t>(number - lines.FirstNumber())));
    }
    // Never moves back, so no line is said twice.
    unsaidFrom_ = std::max(unsaidFrom_, open);
    for (const std::string& said : ui_rules::LineAnnouncements(complete)) {
        uia::Announce(element_, said, uia::NotificationKind_ItemAdded,
                      uia::NotificationProcessing_All, L"ReceivedLine");
    }
}

void Win32RxPanel::SetAnnounceLines(bool on) { automation_->Speech().SetAnnounceLines(on); }

}  // namespace platform::win32
