#include "platform/win32/win32_rx_panel.h"

#include <algorithm>
#include <stdexcept>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_panel_automation.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"
#include "text/clusters.h"

namespace platform::win32 {

namespace {

// Posted to the panel once after a change: the scroll bar and the drawing catch up.
constexpr UINT kRefreshMessage = WM_APP + 0x17;

void RegisterPanelClass(HINSTANCE instance) {
    static const bool registered = [instance] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32513));  // IDC_IBEAM
        wc.lpszClassName = kRxPanelClass;
        return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered) throw std::runtime_error("Cannot register the receive panel's class");
}

}  // namespace

Win32RxPanel::Win32RxPanel(Win32Toolkit& toolkit, Win32Container* parent,
                           const ui::ControlSpec& spec)
    : Win32Control(toolkit, parent, spec), layout_(lines_) {
    RegisterPanelClass(toolkit.Instance());
    automation_ = new PanelAutomation(*this);
    Attach(CreateChild(kRxPanelClass, "", WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE),
           FontUse::kTerminal);
    UpdateScrollBar();
}

Win32RxPanel::~Win32RxPanel() {
    automation_->Disconnect();
    automation_->Release();
    if (buffer_ != nullptr) DeleteObject(buffer_);
}

// --- the lines ---

std::string Win32RxPanel::Line(int index) const {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    return lines_.Text(static_cast<std::size_t>(index));
}

void Win32RxPanel::SetLine(int index, const std::string& text) {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    const auto i = static_cast<std::size_t>(index);
    lines_.Set(i, text, static_cast<std::uint8_t>(source_));
    layout_.LineChanged(i);
    automation_->Speech().TextChanged();
    // A place behind the line's new end moves to it.
    for (Place* place : {&anchor_, &caret_}) {
        if (place->line == lines_.NumberOf(i)) {
            place->column = text::clusters::Start(text, std::min(place->column, text.size()));
        }
    }
    Changed();
}

void Win32RxPanel::AppendLine(const std::string& text) {
    lines_.Append(text, static_cast<std::uint8_t>(source_));
    layout_.LineAppended();
    automation_->Speech().TextChanged();
    Changed();
}

void Win32RxPanel::Clear() {
    lines_.Clear();
    layout_.Cleared();
    automation_->Speech().TextCleared();
    top_ = {};
    anchor_ = caret_ = {};
    goalX_ = -1;
    caretPlaced_ = false;
    clickedCall_.clear();
    Changed();
}

void Win32RxPanel::RemoveFirstLines(int count) {
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), lines_.Count());
    if (n == 0) return;
    lines_.DropFront(n);
    layout_.FrontDropped(n);
    automation_->Speech().TextChanged();
    // Places in the lines gone move to the text's start, and so does the view.
    const std::uint64_t first = lines_.FirstNumber();
    for (Place* place : {&anchor_, &caret_}) {
        if (place->line < first) *place = {first, 0};
    }
    if (top_.line < first) top_ = {first, 0};
    Changed();
}

ui::TextSource Win32RxPanel::SourceAt(std::size_t position) const {
    if (lines_.Empty()) return source_;
    return static_cast<ui::TextSource>(lines_.SourceAtOffset(position));
}

void Win32RxPanel::SetStrongCall(const std::string& call) {
    if (call == strongCall_) return;  // asked every poll: no drawing while it stays
    strongCall_ = call;
    Changed();
}

void Win32RxPanel::SetWorkedBefore(std::function<bool(const std::string&)> workedBefore) {
    workedBefore_ = std::move(workedBefore);
    Changed();
}

void Win32RxPanel::SetPopupMenu(ui::PopupMenu* menu) {
    popup_ = dynamic_cast<Win32PopupMenu*>(menu);
}

// --- places ---

text::LinePlace Win32RxPanel::IndexPlace(Place place) const {
    if (lines_.Empty()) return {};
    const std::uint64_t first = lines_.FirstNumber();
    if (place.line < first) return {};
    const std::size_t index = static_cast<std::size_t>(place.line - first);
    if (index >= lines_.Count())
        return {lines_.Count() - 1, lines_.Text(lines_.Count() - 1).size()};
    return {index, std::min(place.column, lines_.Text(index).size())};
}

Win32RxPanel::Place Win32RxPanel::NumberPlace(text::LinePlace place) const {
    return {lines_.FirstNumber() + place.line, place.column};
}

Win32RxPanel::Place Win32RxPanel::Clamped(Place place) const {
    return NumberPlace(IndexPlace(place));
}

Win32RxPanel::Place Win32RxPanel::StartPlace() const { return {lines_.FirstNumber(), 0}; }

Win32RxPanel::Place Win32RxPanel::EndPlace() const {
    if (lines_.Empty()) return {};
    return NumberPlace({lines_.Count() - 1, lines_.Text(lines_.Count() - 1).size()});
}

std::string Win32RxPanel::TextBetween(Place from, Place to) const {
    return lines_.TextBetween(IndexPlace(std::min(from, to)), IndexPlace(std::max(from, to)));
}

void Win32RxPanel::Select(Place anchor, Place caret, bool scrollToCaret) {
    anchor_ = Clamped(anchor);
    caret_ = Clamped(caret);
    goalX_ = -1;
    if (scrollToCaret) ScrollToCaret();
    Changed();
}

std::size_t Win32RxPanel::SelStart() const {
    return lines_.OffsetOf(IndexPlace(std::min(Anchor(), Caret())));
}

void Win32RxPanel::SetSelStart(std::size_t position) {
    text::LinePlace place = lines_.PlaceOf(std::min(position, TextLength()));
    if (!lines_.Empty())
        place.column = text::clusters::Start(lines_.Text(place.line), place.column);
    const Place at = NumberPlace(place);
    Select(at, at, true);
    caretPlaced_ = false;
}

void Win32RxPanel::SetCaretBeforeLastChar() {
    Place at = StartPlace();
    if (!lines_.Empty()) {
        const std::size_t last = lines_.Count() - 1;
        const std::string& text = lines_.Text(last);
        if (!text.empty()) {
            at = NumberPlace({last, text::clusters::Previous(text, text.size())});
        } else if (last > 0) {
            at = NumberPlace({last - 1, lines_.Text(last - 1).size()});  // before the break
        }
    }
    Select(at, at, true);
    caretPlaced_ = false;
}

std::string Win32RxPanel::SelText() const { return TextBetween(Anchor(), Caret()); }

// --- the view ---

std::size_t Win32RxPanel::RowsInView() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    return static_cast<std::size_t>(
        std::max<LONG>((client.bottom - client.top) / layout_.Metrics().lineHeight, 1));
}

std::size_t Win32RxPanel::RowOfPlace(Place place) const {
    if (lines_.Empty()) return 0;
    const text::LinePlace at = IndexPlace(place);
    return layout_.RowsBefore(at.line) + layout_.RowOf(at.line, at.column);
}

Win32RxPanel::Place Win32RxPanel::PlaceOfRow(std::size_t row, std::size_t* lineIndex,
                                             std::size_t* rowInLine) const {
    std::size_t index = 0;
    while (index + 1 < lines_.Count() && row >= layout_.RowsOf(index)) {
        row -= layout_.RowsOf(index);
        ++index;
    }
    row = lines_.Empty() ? 0 : std::min(row, layout_.RowsOf(index) - 1);
    if (lineIndex != nullptr) *lineIndex = index;
    if (rowInLine != nullptr) *rowInLine = row;
    if (lines_.Empty()) return {};
    return NumberPlace({index, layout_.RowStart(index, row)});
}

std::size_t Win32RxPanel::TopRow() const {
    if (lines_.Empty()) return 0;
    const text::LinePlace top = IndexPlace({top_.line, 0});
    return layout_.RowsBefore(top.line) + std::min(top_.row, layout_.RowsOf(top.line) - 1);
}

void Win32RxPanel::ScrollToRow(std::ptrdiff_t row) {
    const std::size_t total = layout_.TotalRows();
    const std::size_t rows = RowsInView();
    const std::size_t highest = total > rows ? total - rows : 0;
    const std::size_t wanted = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(row, 0, static_cast<std::ptrdiff_t>(highest)));
    std::size_t index = 0, rowInLine = 0;
    PlaceOfRow(wanted, &index, &rowInLine);
    const ViewTop top{lines_.FirstNumber() + index, rowInLine};
    if (top.line == top_.line && top.row == top_.row) return;
    top_ = top;
    Changed();
}

void Win32RxPanel::ScrollToCaret() {
    const std::size_t caret = RowOfPlace(Caret());
    const std::size_t top = TopRow();
    const std::size_t rows = RowsInView();
    if (caret < top) {
        ScrollToRow(static_cast<std::ptrdiff_t>(caret));
    } else if (caret >= top + rows) {
        ScrollToRow(static_cast<std::ptrdiff_t>(caret - rows + 1));
    }
}

RECT Win32RxPanel::RowRect(std::size_t line, std::size_t row) const {
    const std::size_t rows = layout_.RowsBefore(line) + row;
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int height = layout_.Metrics().lineHeight;
    const int top = (static_cast<int>(rows) - static_cast<int>(TopRow())) * height;
    return {client.left, top, client.right, top + height};
}

POINT Win32RxPanel::ClientPointOf(Place place) const {
    const int margin = Scale(kPanelTextMargin, Dpi());
    if (lines_.Empty()) return {margin, 0};
    const text::LinePlace at = IndexPlace(place);
    const std::size_t row = layout_.RowOf(at.line, at.column);
    const RECT rect = RowRect(at.line, row);
    return {margin + layout_.XOf(at.line, row, at.column), rect.top};
}

Win32RxPanel::Place Win32RxPanel::FirstVisiblePlace() const { return PlaceOfRow(TopRow()); }

Win32RxPanel::Place Win32RxPanel::VisibleEndPlace() const {
    const std::size_t row = TopRow() + RowsInView();
    return row >= layout_.TotalRows() ? EndPlace() : PlaceOfRow(row);
}

void Win32RxPanel::ScrollPlaceIntoView(Place place, bool toTop) {
    const auto row = static_cast<std::ptrdiff_t>(RowOfPlace(place));
    ScrollToRow(toTop ? row : row - static_cast<std::ptrdiff_t>(RowsInView()) + 1);
}

IRawElementProviderSimple* Win32RxPanel::AutomationProvider() const { return automation_; }

bool Win32RxPanel::ViewAtEnd() const {
    if (lines_.Empty()) return true;
    const std::size_t lastRows = layout_.RowsOf(lines_.Count() - 1);
    return TopRow() + RowsInView() + lastRows >= layout_.TotalRows();
}

void Win32RxPanel::Relayout() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const bool atEnd = ViewAtEnd();
    // The view keeps the character at its top.
    const text::LinePlace top = IndexPlace({top_.line, 0});
    const std::size_t topColumn =
        lines_.Empty()
            ? 0
            : layout_.RowStart(top.line, std::min(top_.row, layout_.RowsOf(top.line) - 1));
    layout_.SetFont(font_);
    layout_.SetRowWidth(client.right - client.left - 2 * Scale(kPanelTextMargin, Dpi()));
    if (!lines_.Empty()) top_.row = layout_.RowOf(top.line, topColumn);
    if (atEnd) ScrollToRow(static_cast<std::ptrdiff_t>(layout_.TotalRows()));
    Changed();
}

void Win32RxPanel::Changed() {
    if (refreshPosted_ || hwnd_ == nullptr) return;
    refreshPosted_ = PostMessageW(hwnd_, kRefreshMessage, 0, 0) != FALSE;
    if (!refreshPosted_) Refresh();
}

void Win32RxPanel::Refresh() {
    refreshPosted_ = false;
    UpdateScrollBar();
    InvalidateRect(hwnd_, nullptr, FALSE);
    automation_->Speech().Refreshed();
}

void Win32RxPanel::UpdateScrollBar() {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // Always there, disabled while all text fits: the rows never rewrap for it.
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = static_cast<int>(std::max<std::size_t>(layout_.TotalRows(), 1) - 1);
    info.nPage = static_cast<UINT>(RowsInView());
    info.nPos = static_cast<int>(TopRow());
    SetScrollInfo(hwnd_, SB_VERT, &info, FALSE);
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    GetScrollBarInfo(hwnd_, OBJID_VSCROLL, &bar);
    const std::array<int, 3> thumb{bar.xyThumbTop, bar.xyThumbBottom,
                                   static_cast<int>(bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE)};
    if (thumbShown_ == thumb) return;
    thumbShown_ = thumb;
    SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);  // the same values, now drawn
}

LRESULT Win32RxPanel::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ReaderMessage(message, wParam, lParam, result)) return result;
    switch (message) {
        case kRefreshMessage:
            Refresh();
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // painted whole, from the bitmap
        case WM_SIZE:
            Relayout();
            return 0;
        case WM_SETFONT:
            font_ = reinterpret_cast<HFONT>(wParam);
            Relayout();
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Changed();  // the caret and the selection's colour
            return 0;
        case WM_VSCROLL: {
            const auto rows = static_cast<std::ptrdiff_t>(RowsInView());
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    ScrollBy(-1);
                    break;
                case SB_LINEDOWN:
                    ScrollBy(1);
                    break;
                case SB_PAGEUP:
                    ScrollBy(-rows);
                    break;
                case SB_PAGEDOWN:
                    ScrollBy(rows);
                    break;
                case SB_TOP:
                    ScrollToRow(0);
                    break;
                case SB_BOTTOM:
                    ScrollToRow(static_cast<std::ptrdiff_t>(layout_.TotalRows()));
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: {
                    SCROLLINFO info{};
                    info.cbSize = sizeof info;
                    info.fMask = SIF_TRACKPOS;
                    GetScrollInfo(hwnd_, SB_VERT, &info);
                    ScrollToRow(info.nTrackPos);
                    break;
                }
                default:
                    break;
            }
            return 0;
        }
        case WM_MOUSEWHEEL: {
            UINT perNotch = 3;
            SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
            const int lines = perNotch == WHEEL_PAGESCROLL ? static_cast<int>(RowsInView())
                                                           : static_cast<int>(perNotch);
            if (lines == 0) return 0;
            wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
            const int rows = wheelRest_ * lines / WHEEL_DELTA;
            if (rows != 0) {
                wheelRest_ -= rows * WHEEL_DELTA / lines;
                ScrollBy(-rows);
            }
            return 0;
        }
        case WM_KEYDOWN:
            if (KeyDown(wParam)) return 0;
            break;
        case WM_CHAR:
            return 0;  // nothing to type into
        case WM_GETDLGCODE:
            // The arrows and characters for the panel; Tab, Esc and Enter stay the
            // window's keys.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_CONTEXTMENU:
            if (popup_ == nullptr) break;
            ShowContextMenu(lParam);
            return 0;
        case WM_GETOBJECT:
            if (static_cast<long>(lParam) == uia::kRootObjectId) {
                return automation_->ReturnTo(hwnd_, wParam, lParam);
            }
            break;
        case WM_TIMER:
            if (wParam == PanelSpeech::kTimerId) {
                automation_->Speech().TimerElapsed();
                return 0;
            }
            return MouseMessage(message, wParam, lParam);
        case WM_DESTROY:
            automation_->Disconnect();
            break;
        default:
            if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
                return MouseMessage(message, wParam, lParam);
            }
            if (message == WM_TIMER || message == WM_CAPTURECHANGED) {
                return MouseMessage(message, wParam, lParam);
            }
            break;
    }
    return DefaultMessage(message, wParam, lParam);
}

}  // namespace platform::win32
