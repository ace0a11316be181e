#include "platform/win32/win32_memo.h"

#include <richedit.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

constexpr std::size_t kLineBreakBytes = 2;  // "\r\n" in the UTF-8 text
constexpr std::size_t kLineBreakUnits = 1;  // the control's paragraph mark

// The rich edit control wraps each paragraph on its own, so adding to the end costs the
// same however much text is already there. The library ships with every Windows.
const wchar_t* RichEditClass() {
    static const bool loaded = LoadLibraryW(L"msftedit.dll") != nullptr;
    if (!loaded) throw std::runtime_error("Cannot load msftedit.dll");
    return MSFTEDIT_CLASS;
}

// Hands the control a UTF-16 text as a plain-text stream: unlike EM_REPLACESEL and
// WM_SETTEXT, a stream of text is never taken for RTF, whatever the received text says.
struct TextStream {
    const wchar_t* text;
    std::size_t bytesLeft;

    static DWORD CALLBACK Read(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
        auto* stream = reinterpret_cast<TextStream*>(cookie);
        std::size_t n = std::min(stream->bytesLeft, static_cast<std::size_t>(wanted) & ~1u);
        // A piece never ends between the CR and the LF of a line break: the control would
        // take them for two breaks.
        const std::size_t units = n / sizeof(wchar_t);
        if (units > 1 && n < stream->bytesLeft && stream->text[units - 1] == L'\r') {
            n -= sizeof(wchar_t);
        }
        std::memcpy(buffer, stream->text, n);
        stream->text += n / sizeof(wchar_t);
        stream->bytesLeft -= n;
        *given = static_cast<LONG>(n);
        return 0;
    }
};

// Keeps the control from drawing while alive (its selection moves scroll it to and fro);
// then it is drawn once, scroll bar included.
class RedrawSuspended {
  public:
    explicit RedrawSuspended(HWND hwnd) : hwnd_(hwnd) {
        SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    }
    ~RedrawSuspended() {
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

  private:
    HWND hwnd_;
};

}  // namespace

Win32Memo::Win32Memo(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec)
    : Win32Control(toolkit, parent, spec) {
    Attach(CreateControl(), FontUse::kTerminal);
    SetUpControl();
}

HWND Win32Memo::CreateControl() {
    return CreateChild(RichEditClass(), "",
                       ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                       WS_EX_CLIENTEDGE);
}

void Win32Memo::SetUpControl() {
    SendMessageW(hwnd_, EM_SETTEXTMODE, TM_PLAINTEXT, 0);
    // The control takes all the text it is given (its owner keeps it short). None is kept
    // for undoing.
    SendMessageW(hwnd_, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    SendMessageW(hwnd_, EM_SETUNDOLIMIT, 0, 0);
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
    bytesTotal_ = bytesTotal_ - lines_[i].size() + text.size();
    lines_[i] = text;
    MarkChanged(i);
}

void Win32Memo::AppendLine(const std::string& text) {
    const std::size_t length = Utf16Length(text);
    utf16Total_ += length + (lines_.empty() ? 0 : kLineBreakUnits);
    bytesTotal_ += text.size() + (lines_.empty() ? 0 : kLineBreakBytes);
    lines_.push_back(text);
    utf16Lengths_.push_back(length);
    MarkChanged(lines_.size() - 1);
}

void Win32Memo::Clear() {
    lines_.clear();
    utf16Lengths_.clear();
    utf16Total_ = 0;
    bytesTotal_ = 0;
    droppedLines_ = 0;
    shownLengths_.clear();
    shownTotal_ = 0;
    changed_ = false;
    // A new, empty control replaces the full one: emptying it in place takes the control
    // time for each line (seconds for a few thousand under Wine).
    flushing_ = true;
    ReplaceWindow(CreateControl());
    SetUpControl();
    flushing_ = false;
}

void Win32Memo::RemoveFirstLines(int count) {
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), lines_.size());
    if (n == 0) return;
    if (n == lines_.size()) {
        utf16Total_ = 0;
        bytesTotal_ = 0;
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            utf16Total_ -= utf16Lengths_[i] + kLineBreakUnits;
            bytesTotal_ -= lines_[i].size() + kLineBreakBytes;
        }
    }
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(n));
    utf16Lengths_.erase(utf16Lengths_.begin(),
                        utf16Lengths_.begin() + static_cast<std::ptrdiff_t>(n));
    droppedLines_ += n;
    // The lines that had changed moved up with the others.
    if (changed_) changedFrom_ -= std::min(changedFrom_, n);
    MarkChanged(lines_.size());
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

Win32Memo::ViewTop Win32Memo::TopOfView() const {
    const auto line = SendMessageW(hwnd_, EM_GETFIRSTVISIBLELINE, 0, 0);
    const auto character = static_cast<LONG>(SendMessageW(hwnd_, EM_LINEINDEX, line, 0));
    POINTL at{};
    SendMessageW(hwnd_, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), character);
    return {character, at.y};
}

void Win32Memo::ScrollTopTo(ViewTop top) {
    POINT scroll{};
    SendMessageW(hwnd_, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    if (top.character < 0) {
        scroll.y = 0;  // the lines in view are gone: the text's start moves up into view
    } else {
        POINTL at{};
        SendMessageW(hwnd_, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), top.character);
        scroll.y += at.y - top.offset;
    }
    SendMessageW(hwnd_, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
}

LONG Win32Memo::RemoveDroppedLines() {
    const std::size_t n = std::min(droppedLines_, shownLengths_.size());
    droppedLines_ = 0;
    if (n == 0) return 0;
    // Each line goes with the line break after it; the last one has none.
    std::size_t units = shownTotal_;
    if (n < shownLengths_.size()) {
        units = 0;
        for (std::size_t i = 0; i < n; ++i) units += shownLengths_[i] + kLineBreakUnits;
    }
    CHARRANGE removed{0, static_cast<LONG>(units)};
    SendMessageW(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&removed));
    SendMessageW(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
    shownLengths_.erase(shownLengths_.begin(),
                        shownLengths_.begin() + static_cast<std::ptrdiff_t>(n));
    shownTotal_ -= units;
    return static_cast<LONG>(units);
}

void Win32Memo::Flush() {
    if (!changed_ || flushing_) return;
    flushing_ = true;
    changed_ = false;
    RedrawSuspended quiet(hwnd_);
    // Selecting and replacing text scrolls the control; the view is put back where it was.
    ViewTop top = TopOfView();
    CHARRANGE selection{};
    SendMessageW(hwnd_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const LONG removed = RemoveDroppedLines();
    top.character = top.character < removed ? -1 : top.character - removed;
    selection.cpMin = std::max(selection.cpMin - removed, 0L);
    selection.cpMax = std::max(selection.cpMax - removed, 0L);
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
    CHARRANGE replaced{static_cast<LONG>(from), static_cast<LONG>(shownTotal_)};
    SendMessageW(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&replaced));
    TextStream stream{replacement.c_str(), replacement.size() * sizeof(wchar_t)};
    EDITSTREAM edit{reinterpret_cast<DWORD_PTR>(&stream), 0, &TextStream::Read};
    SendMessageW(hwnd_, EM_STREAMIN, SF_TEXT | SF_UNICODE | SFF_SELECTION,
                 reinterpret_cast<LPARAM>(&edit));
    const auto total = static_cast<LONG>(utf16Total_);
    CHARRANGE kept{std::min(selection.cpMin, total), std::min(selection.cpMax, total)};
    SendMessageW(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    shownLengths_.resize(lines_.size());
    std::copy(utf16Lengths_.begin() + static_cast<std::ptrdiff_t>(k), utf16Lengths_.end(),
              shownLengths_.begin() + static_cast<std::ptrdiff_t>(k));
    shownTotal_ = utf16Total_;
    ScrollTopTo(top);
    flushing_ = false;
}

// The control's positions count a line break as one unit, the UTF-8 text as two bytes;
// a byte offset between the two bytes of a break maps to the start of the next line.
std::size_t Win32Memo::ByteOffsetOf(std::size_t utf16Position) const {
    std::size_t units = 0, bytes = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (utf16Position <= units + utf16Lengths_[i]) {
            return bytes + ByteOffsetOfUtf16(lines_[i], utf16Position - units);
        }
        if (i + 1 == lines_.size()) return bytes + lines_[i].size();
        units += utf16Lengths_[i] + kLineBreakUnits;
        bytes += lines_[i].size() + kLineBreakBytes;
    }
    return bytes;
}

std::size_t Win32Memo::Utf16PositionOf(std::size_t byteOffset) const {
    std::size_t units = 0, bytes = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (byteOffset <= bytes + lines_[i].size()) {
            return units + Utf16OffsetOfByte(lines_[i], byteOffset - bytes);
        }
        if (i + 1 == lines_.size()) return units + utf16Lengths_[i];
        units += utf16Lengths_[i] + kLineBreakUnits;
        bytes += lines_[i].size() + kLineBreakBytes;
        if (byteOffset < bytes) return units;
    }
    return units;
}

CHARRANGE Win32Memo::Selection() const {
    const_cast<Win32Memo*>(this)->Flush();
    CHARRANGE range{};
    SendMessageW(hwnd_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

// At the end, nothing but the last line is below the view: the caret before the last
// character keeps an empty last line just below it.
bool Win32Memo::ViewAtEnd() const {
    const_cast<Win32Memo*>(this)->Flush();
    const auto lastLine = SendMessageW(hwnd_, EM_GETLINECOUNT, 0, 0) - 1;
    const auto lastStart = static_cast<LONG>(SendMessageW(hwnd_, EM_LINEINDEX, lastLine, 0));
    POINTL at{};
    SendMessageW(hwnd_, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), lastStart);
    RECT client{};
    GetClientRect(hwnd_, &client);
    return at.y <= client.bottom;
}

std::size_t Win32Memo::SelStart() const {
    return ByteOffsetOf(static_cast<std::size_t>(Selection().cpMin));
}

void Win32Memo::Select(std::size_t from, std::size_t to) {
    Flush();
    CHARRANGE range{static_cast<LONG>(from), static_cast<LONG>(to)};
    SendMessageW(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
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
    const CHARRANGE range = Selection();
    const std::size_t start = ByteOffsetOf(static_cast<std::size_t>(range.cpMin));
    const std::size_t end = std::max(start, ByteOffsetOf(static_cast<std::size_t>(range.cpMax)));
    return Text().substr(start, end - start);
}

void Win32Memo::SetPopupMenu(ui::PopupMenu* menu) { popup_ = dynamic_cast<Win32PopupMenu*>(menu); }

void Win32Memo::ShowContextMenu(LPARAM screenPoint) {
    POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    if (screenPoint == -1) {
        // From the keyboard: at the caret.
        POINTL caret{};
        SendMessageW(hwnd_, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&caret), Selection().cpMin);
        at = {caret.x, caret.y};
        ClientToScreen(hwnd_, &at);
    }
    popup_->Track(at);
}

LRESULT Win32Memo::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Whoever talks to the control (painting, the mouse, another program reading the
    // text) finds it up to date.
    Flush();
    switch (message) {
        case WM_GETFONT:
            // The control turns the font into its character format and keeps no handle.
            return reinterpret_cast<LRESULT>(Font());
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
        case WM_KEYDOWN:
            // Wine's rich edit answers Ctrl+W with a message box of its text style.
            if (wParam == 'W' && (GetKeyState(VK_CONTROL) & 0x8000) != 0) return 0;
            break;
        case WM_GETDLGCODE:
            // The arrows and characters for the panel; Tab, Esc and Enter stay the
            // window's keys. Not asked, the control stays out of its dialog mode, in which
            // it would hold Tab and ask its page to close on Esc.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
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
