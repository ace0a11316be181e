#include "platform/win32/win32_memo.h"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

constexpr std::size_t kLineBreakUnits = 2;  // "\r\n", in bytes and in UTF-16 units alike

}  // namespace

Win32Memo::Win32Memo(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec)
    : Win32Control(toolkit, parent, spec) {
    Attach(CreateChild(L"EDIT", "",
                       ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                       WS_EX_CLIENTEDGE),
           FontUse::kTerminal);
    // No limit: text that arrives is never dropped.
    SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
    UpdateScrollBar();
}

std::string Win32Memo::Line(int index) const {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    return lines_[static_cast<std::size_t>(index)];
}

void Win32Memo::SetLine(int index, const std::string& text) {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    const auto i = static_cast<std::size_t>(index);
    const std::size_t length = Utf16Length(text);
    utf16Total_ = utf16Total_ - utf16Lengths_[i] + length;
    utf16Lengths_[i] = length;
    lines_[i] = text;
    MarkChanged(i);
}

void Win32Memo::AppendLine(const std::string& text) {
    const std::size_t length = Utf16Length(text);
    utf16Total_ += length + (lines_.empty() ? 0 : kLineBreakUnits);
    lines_.push_back(text);
    utf16Lengths_.push_back(length);
    MarkChanged(lines_.size() - 1);
}

void Win32Memo::Clear() {
    lines_.clear();
    utf16Lengths_.clear();
    utf16Total_ = 0;
    shownLengths_.clear();
    shownTotal_ = 0;
    changed_ = false;
    flushing_ = true;
    SetWindowTextW(hwnd_, L"");
    flushing_ = false;
    UpdateScrollBar();
}

std::string Win32Memo::Text() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines_[i];
    }
    return text;
}

void Win32Memo::MarkChanged(std::size_t line) {
    if (!changed_) {
        changed_ = true;
        changedFrom_ = line;
        // The control catches up at the latest when the message loop runs again.
        PostMessageW(hwnd_, WM_NULL, 0, 0);
    } else {
        changedFrom_ = std::min(changedFrom_, line);
    }
}

void Win32Memo::Flush() {
    if (!changed_ || flushing_) return;
    flushing_ = true;
    changed_ = false;
    // Line k and the lines after it are replaced, each with the line break before it;
    // the control's text from the end of line k - 1 on goes.
    const std::size_t k = std::min(changedFrom_, shownLengths_.size());
    std::size_t from = shownTotal_;
    for (std::size_t i = k; i < shownLengths_.size(); ++i) {
        from -= shownLengths_[i] + (i > 0 ? kLineBreakUnits : 0);
    }
    std::wstring replacement;
    for (std::size_t i = k; i < lines_.size(); ++i) {
        if (i > 0) replacement += L"\r\n";
        replacement += Utf8ToUtf16(lines_[i]);
    }
    DWORD selFrom = 0, selTo = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&selFrom),
                 reinterpret_cast<LPARAM>(&selTo));
    SendMessageW(hwnd_, EM_SETSEL, from, shownTotal_);
    SendMessageW(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(replacement.c_str()));
    SendMessageW(hwnd_, EM_SETSEL, std::min<std::size_t>(selFrom, utf16Total_),
                 std::min<std::size_t>(selTo, utf16Total_));
    shownLengths_.resize(lines_.size());
    std::copy(utf16Lengths_.begin() + static_cast<std::ptrdiff_t>(k), utf16Lengths_.end(),
              shownLengths_.begin() + static_cast<std::ptrdiff_t>(k));
    shownTotal_ = utf16Total_;
    flushing_ = false;
    UpdateScrollBar();
}

void Win32Memo::UpdateScrollBar() {
    if (updatingScrollBar_ || hwnd_ == nullptr) return;
    updatingScrollBar_ = true;
    // Showing the bar narrows the text, hiding it widens it: a text that does not fit
    // without the bar does not fit with it either, and one that fits with the bar fits
    // without it. So the decision never swings back and forth.
    RECT area{};
    SendMessageW(hwnd_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, Font());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    const LRESULT rows = SendMessageW(hwnd_, EM_GETLINECOUNT, 0, 0);
    const bool needed = metrics.tmHeight > 0 && rows * metrics.tmHeight > area.bottom - area.top;
    ShowScrollBar(hwnd_, SB_VERT, needed ? TRUE : FALSE);
    updatingScrollBar_ = false;
}

std::size_t Win32Memo::ByteOffsetOf(std::size_t utf16Position) const {
    std::size_t units = 0, bytes = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (utf16Position <= units + utf16Lengths_[i]) {
            return bytes + ByteOffsetOfUtf16(lines_[i], utf16Position - units);
        }
        units += utf16Lengths_[i];
        bytes += lines_[i].size();
        if (i + 1 == lines_.size()) break;
        if (utf16Position < units + kLineBreakUnits) return bytes + (utf16Position - units);
        units += kLineBreakUnits;
        bytes += kLineBreakUnits;
    }
    return bytes;
}

std::size_t Win32Memo::Utf16PositionOf(std::size_t byteOffset) const {
    std::size_t units = 0, bytes = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (byteOffset <= bytes + lines_[i].size()) {
            return units + Utf16OffsetOfByte(lines_[i], byteOffset - bytes);
        }
        units += utf16Lengths_[i];
        bytes += lines_[i].size();
        if (i + 1 == lines_.size()) break;
        if (byteOffset < bytes + kLineBreakUnits) return units + (byteOffset - bytes);
        units += kLineBreakUnits;
        bytes += kLineBreakUnits;
    }
    return units;
}

std::size_t Win32Memo::SelStart() const {
    const_cast<Win32Memo*>(this)->Flush();
    DWORD from = 0, to = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return ByteOffsetOf(from);
}

void Win32Memo::Select(std::size_t from, std::size_t to) {
    Flush();
    SendMessageW(hwnd_, EM_SETSEL, from, to);
    SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
}

void Win32Memo::SetSelStart(std::size_t position) {
    const std::size_t at = Utf16PositionOf(position);
    Select(at, at);
}

void Win32Memo::SetCaretBeforeLastChar() {
    std::size_t last = 0;
    if (utf16Total_ > 0) {
        const std::string& lastLine = lines_.back();
        last = lastLine.empty() ? 1 : LastCharUtf16Length(lastLine);
    }
    Select(utf16Total_ - last, utf16Total_ - last);
}

std::string Win32Memo::SelText() const {
    const_cast<Win32Memo*>(this)->Flush();
    DWORD from = 0, to = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const std::size_t start = ByteOffsetOf(from);
    const std::size_t end = std::max(start, ByteOffsetOf(to));
    return Text().substr(start, end - start);
}

void Win32Memo::SetPopupMenu(ui::PopupMenu* menu) { popup_ = dynamic_cast<Win32PopupMenu*>(menu); }

HBRUSH Win32Memo::OnCtlColor(HDC dc) {
    // Read-only, yet a text panel: window colours, not the face colour.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

void Win32Memo::ShowContextMenu(LPARAM screenPoint) {
    POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    if (screenPoint == -1) {
        // From the keyboard: at the caret.
        DWORD from = 0;
        SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), 0);
        const LRESULT pos = SendMessageW(hwnd_, EM_POSFROMCHAR, from, 0);
        at = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
        if (pos == -1) at = {0, 0};
        ClientToScreen(hwnd_, &at);
    }
    popup_->Track(at);
}

LRESULT Win32Memo::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Whoever talks to the control (painting, the mouse, another program reading the
    // text) finds it up to date.
    Flush();
    switch (message) {
        case WM_SIZE:
        case WM_SETFONT: {
            const LRESULT result = DefaultMessage(message, wParam, lParam);
            UpdateScrollBar();
            return result;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: {
            const LRESULT result = DefaultMessage(message, wParam, lParam);
            toolkit_.Fire(onMouseDown);
            return result;
        }
        case WM_LBUTTONDBLCLK: {
            // The control selects the word under the pointer first.
            const LRESULT result = DefaultMessage(message, wParam, lParam);
            toolkit_.Fire(onDblClick);
            toolkit_.Fire(onMouseDown);
            return result;
        }
        case WM_LBUTTONUP:
        case WM_MBUTTONUP: {
            // The control ends its selection and releases the mouse first, so that a
            // handler may open a menu.
            const LRESULT result = DefaultMessage(message, wParam, lParam);
            toolkit_.Fire(onMouseUp);
            return result;
        }
        case WM_RBUTTONUP:
            // The release is reported before the context menu that follows it opens.
            toolkit_.Fire(onMouseUp);
            return DefaultMessage(message, wParam, lParam);
        case WM_CONTEXTMENU:
            if (popup_ == nullptr) break;
            ShowContextMenu(lParam);
            return 0;
        default:
            break;
    }
    return DefaultMessage(message, wParam, lParam);
}

}  // namespace platform::win32
