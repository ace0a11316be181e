/*
 * Shows a snapshot of the shared state in a column of read-only edits and a receive pane.
 * NotifyChanged posts a private message; its handler takes a fresh snapshot, and Refresh rewrites
 * just the controls whose text differs from what they last showed. Create must come first, because
 * the notifications post to the window handle that is stored while it runs. Closing the window
 * ends the message loop and leaves the window itself standing.
 */
#include "window.h"

#include <cstdio>

#include "text_convert.h"
#include "windowing.h"

namespace fldigi_sim {

namespace {

constexpr UINT kStateChanged = WM_APP + 1;
constexpr wchar_t kClassName[] = L"fldigi";

constexpr const wchar_t* kRows[] = {
    L"Frequency (kHz)",
    L"Modem",
    L"TX / RX",
    L"Reverse",
    L"Call",
    L"Name",
    L"QTH",
    L"Locator",
    L"RST in",
    L"RST out",
    L"Fault mode",
    L"XML-RPC",
    L"Requests",
    L"QSOs logged",
};
// Sizes both the window and the array in Refresh, whose entries must stand in the order of these
// labels. A label added here without its value there leaves the last row empty.
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

constexpr int kMargin = 10, kLabelWidth = 120, kValueWidth = 400, kRowHeight = 24, kRxHeight = 170,
              kTxHeight = 60;

// Returns null when the metrics cannot be read; the controls then keep their default font.
HFONT MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }
    return nullptr;
}

std::wstring Widen(const std::string& text) { return ToWide(text); }

std::wstring Number(unsigned long long value) { return std::to_wstring(value); }

}  // namespace

bool SimWindow::Create(HINSTANCE instance, const std::wstring& title, bool rpcOff) {
    // Set before the window is created, because WM_CREATE arrives inside CreateWindowExW and its
    // Refresh already reads this flag.
    rpcOff_ = rpcOff;
    if (!sim_common::RegisterTopLevelClass(instance, kClassName, &SimWindow::Procedure)) {
        return false;
    }

    // The client area: 2 * 10 + 120 + 400 = 540 wide and 2 * 10 + (14 + 2) * 24 + 170 + 60 = 634
    // high. The two extra rows hold the headings of the receive and transmit panes.
    RECT frame{0, 0, 2 * kMargin + kLabelWidth + kValueWidth,
               2 * kMargin + (kRowCount + 2) * kRowHeight + kRxHeight + kTxHeight};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&frame, style, FALSE);
    window_ = CreateWindowExW(0, kClassName, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              instance, this);
    if (!window_) return false;
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    return true;
}

void SimWindow::NotifyChanged() {
    // The exchange sets the flag and tells in one step whether it was set already, so of several
    // threads calling at once just one posts.
    if (!window_ || refreshPosted_.exchange(true)) return;
    // A failed post must clear the flag, or no later change would ever be posted.
    if (!PostMessageW(window_, kStateChanged, 0, 0)) refreshPosted_ = false;
}

void SimWindow::RequestClose() {
    // Posted rather than sent, so the caller does not wait and the close is handled on the
    // window's own thread.
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK SimWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object pointer travels through the creation parameter and is stored here, ahead of
    // WM_CREATE, whose handler needs window_ as the parent of the controls. Messages that arrive
    // even earlier find no pointer and get the default handling.
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<SimWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<SimWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT SimWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // The controls must exist before Refresh, since Show ignores rows that have no control
            // yet.
            BuildControls();
            Refresh();
            return 0;
        case kStateChanged:
            // Cleared before the snapshot is taken: a change that comes during Refresh then posts
            // another message. Cleared afterwards, that change could stay unseen until the next
            // one.
            refreshPosted_ = false;
            Refresh();
            return 0;
        case WM_CLOSE:
            // Ends the program without destroying the window first: the process ends
            // right after and takes the window with it. Under Wine without a window
            // manager, taking a shown window down waits two seconds for the manager.
            PostQuitMessage(0);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void SimWindow::BuildControls() {
    font_ = MessageFont();  // one for the program's lifetime
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    auto make = [&](const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w,
                    int h, DWORD exStyle) {
        HWND control = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w,
                                       h, window_, nullptr, instance, nullptr);
        if (font_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return control;
    };
    int y = kMargin;
    for (const wchar_t* row : kRows) {
        make(L"STATIC", row, SS_LEFT, kMargin, y + 3, kLabelWidth, kRowHeight - 6, 0);
        // Pushed in label order, so the index in values_ is the row number that Show takes.
        values_.push_back(make(L"EDIT", L"", ES_READONLY | ES_AUTOHSCROLL, kMargin + kLabelWidth, y,
                               kValueWidth, kRowHeight - 3, WS_EX_CLIENTEDGE));
        y += kRowHeight;
    }
    // Matches the empty edits just made, so a row whose first value is empty needs no write.
    shown_.assign(values_.size(), L"");
    rxLabel_ = make(L"STATIC", L"Receive text", SS_LEFT, kMargin, y + 3, kLabelWidth + kValueWidth,
                    kRowHeight - 6, 0);
    y += kRowHeight;
    rxText_ = make(L"EDIT", L"", ES_READONLY | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, kMargin,
                   y, kLabelWidth + kValueWidth, kRxHeight, WS_EX_CLIENTEDGE);
    y += kRxHeight;
    // Fldigi's transmit pane: the operator types there, so its keys must not go elsewhere.
    make(L"STATIC", L"Transmit text", SS_LEFT, kMargin, y + 3, kLabelWidth + kValueWidth,
         kRowHeight - 6, 0);
    y += kRowHeight;
    make(L"EDIT", L"", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, kMargin, y,
         kLabelWidth + kValueWidth, kTxHeight, WS_EX_CLIENTEDGE);
}

void SimWindow::Show(std::size_t row, const std::wstring& text) {
    // Skipping equal text avoids flicker and keeps a selection the user made in a row that did not
    // change.
    if (row >= values_.size() || shown_[row] == text) return;
    shown_[row] = text;
    SetWindowTextW(values_[row], text.c_str());
}

void SimWindow::Refresh() {
    // One snapshot serves the whole refresh, so the rows agree with each other even if the server
    // thread changes the state meanwhile.
    const SimState s = state_.Snapshot();
    std::wstring rpc;
    if (rpcOff_) {
        rpc = L"off (--no-rpc)";
    } else {
        rpc = L"main 127.0.0.1:" + Number(s.mainPort) +
              (s.mainListening ? L" listening" : L" closed") + L", control " +
              Number(s.controlPort);
    }
    const std::wstring rows[kRowCount] = {
        Widen(s.logFrequency),
        Widen(s.modem),
        s.transmitting ? L"TX" : L"RX",
        s.reverse ? L"on" : L"off",
        Widen(s.log.call),
        Widen(s.log.name),
        Widen(s.log.qth),
        Widen(s.log.locator),
        Widen(s.log.rstIn),
        Widen(s.log.rstOut),
        Widen(FaultModeName(s.fault)) +
            (s.fault == FaultMode::kSlow ? L" (" + Number(s.slowMs) + L" ms)" : L""),
        rpc,
        Number(s.requests),
        Number(s.qsosLogged),
    };
    for (int i = 0; i < kRowCount; ++i) Show(i, rows[i]);

    const std::wstring rxLabel =
        L"Receive text (" + Number(s.rxQueue.size()) + L" bytes queued for rx.get_data)";
    if (rxLabel != rxLabelShown_) {
        rxLabelShown_ = rxLabel;
        SetWindowTextW(rxLabel_, rxLabel.c_str());
    }
    if (s.rxShown != rxShown_) {
        rxShown_ = s.rxShown;
        SetWindowTextW(rxText_, Widen(rxShown_).c_str());
        // Setting the text puts the caret back at the start. An empty selection at the end,
        // followed by the scroll, brings the newest text into view.
        const int end = GetWindowTextLengthW(rxText_);
        SendMessageW(rxText_, EM_SETSEL, end, end);
        SendMessageW(rxText_, EM_SCROLLCARET, 0, 0);
    }
}

}  // namespace fldigi_sim
