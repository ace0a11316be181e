#include "platform/win32/win32_panel_hover.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

// The one tool of the panel's tooltip: placed and shown by the panel itself.
TTTOOLINFOW ToolOf(HWND panel, wchar_t* text) {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT;
    tool.hwnd = panel;
    tool.uId = 1;
    tool.lpszText = text;
    return tool;
}

}  // namespace

void PanelHover::Moved(POINT client) {
    pointer_ = client;
    if (!tracking_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = panel_->Hwnd();
        track.dwHoverTime = HOVER_DEFAULT;
        tracking_ = TrackMouseEvent(&track) != FALSE;
    }
    // A tip of the pointer's follows the pointer; the selection's stays while it stays.
    if (shown_ && !atSelection_ && panel_->CallAt(client) != shown_) Hide();
}

void PanelHover::Hovered(POINT client) {
    // The hover is reported once; the next move asks for it again.
    tracking_ = false;
    pointer_ = client;
    const auto call = panel_->CallAt(client);
    if (!call) {
        if (!atSelection_) Hide();
    } else if (call != shown_) {
        Show(*call, false);
    }
}

void PanelHover::SelectedByKey() {
    if (const auto call = SelectedCall()) Show(*call, true);
}

void PanelHover::Left() {
    tracking_ = false;
    pointer_ = {-1, -1};
    if (!atSelection_) Hide();
}

void PanelHover::Hide() {
    if (!shown_) return;
    shown_.reset();
    atSelection_ = false;
    TTTOOLINFOW tool = ToolOf(panel_->Hwnd(), nullptr);
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void PanelHover::Refreshed() {
    if (!shown_) return;
    const auto call = atSelection_ ? SelectedCall() : panel_->CallAt(pointer_);
    if (call != shown_) {
        Hide();
        return;
    }
    SetText(panel_->View().WordsOfCall(call->call));  // the band or mode may have changed
    if (atSelection_) Place(*call);                   // the view may have moved
}

std::optional<panel::PanelView::CallUnder> PanelHover::SelectedCall() const {
    const std::optional<std::string> call = panel_->View().SelectedCall();
    if (!call) return std::nullopt;
    const panel::Place anchor = panel_->Anchor(), caret = panel_->Caret();
    return panel::PanelView::CallUnder{std::min(anchor, caret), std::max(anchor, caret), *call};
}

void PanelHover::Destroy() {
    shown_.reset();
    if (tip_ != nullptr && IsWindow(tip_)) DestroyWindow(tip_);
    tip_ = nullptr;
}

bool PanelHover::MakeTooltip() {
    if (tip_ != nullptr) return true;
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, panel_->Hwnd(), nullptr,
                           panel_->Toolkit().Instance(), nullptr);
    if (tip_ == nullptr) return false;  // the words are a help; a reader has them by F3
    text_.clear();
    TTTOOLINFOW tool = ToolOf(panel_->Hwnd(), text_.data());
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return true;
}

void PanelHover::SetText(const std::string& words) {
    std::wstring text = Utf8ToUtf16(words);
    if (text == text_) return;  // no redraw of a tip that says the same
    text_ = std::move(text);
    TTTOOLINFOW tool = ToolOf(panel_->Hwnd(), text_.data());
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // A tip in sight takes them at once: activated again in its place, it is not hidden
    // first (no flicker).
    if (shown_) SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void PanelHover::Show(const panel::PanelView::CallUnder& call, bool atSelection) {
    if (!MakeTooltip()) return;
    Hide();
    SetText(panel_->View().WordsOfCall(call.call));
    if (!Place(call)) return;
    TTTOOLINFOW tool = ToolOf(panel_->Hwnd(), nullptr);
    SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    shown_ = call;
    atSelection_ = atSelection;
}

bool PanelHover::Place(const panel::PanelView::CallUnder& call) {
    // Below the call's row, from its first character: the call itself stays in sight.
    POINT at = panel_->ClientPointOf(call.start);
    RECT client{};
    GetClientRect(panel_->Hwnd(), &client);
    if (at.y < client.top || at.y >= client.bottom) {
        Hide();  // the call went out of the view
        return false;
    }
    at.y += panel_->Layout().Metrics().lineHeight + 2;
    ClientToScreen(panel_->Hwnd(), &at);
    if (at.x == placed_.x && at.y == placed_.y && shown_) return true;
    placed_ = at;
    SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    return true;
}

}  // namespace platform::win32
