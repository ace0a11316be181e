/*
 * Connects a window to the portable view: window messages and the memo's calls change view_, and
 * each change that must show goes through Changed. Changed posts one refresh message for a whole
 * batch, and Refresh then brings the scroll bar, the drawing, the speech and the tooltip up to
 * date together. ControlMessage is the entry for input, offering each message first to
 * ReaderMessage and leaving what nobody takes to DefaultMessage. The automation object is shared
 * by reference count with screen readers, so it is disconnected from the panel before the panel
 * lets go of it.
 */
#include "platform/win32/win32_rx_panel.h"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_panel_automation.h"
#include "platform/win32/win32_toolkit.h"

namespace platform::win32 {

namespace {

// Posted to the panel once after a change: the scroll bar and the drawing catch up.
constexpr UINT kRefreshMessage = WM_APP + 0x17;

void RegisterPanelClass(HINSTANCE instance) {
    // The static runs the registration once per process, however many panels are made. A class
    // that already exists counts as success.
    static const bool registered = [instance] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        // Without this style Windows sends no double-click messages to the panel.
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
    : Win32Control(toolkit, parent, spec), view_(measure_) {
    RegisterPanelClass(toolkit.Instance());
    // Must come before the window is made: Refresh and the message handling use automation_
    // without checking it for null.
    automation_ = new PanelAutomation(*this);
    Attach(CreateChild(kRxPanelClass, "", WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE),
           FontUse::kTerminal);
    UpdateScrollBar();
}

Win32RxPanel::~Win32RxPanel() {
    hover_.Destroy();
    // Release gives up only the panel's own reference. A reader may keep the object alive after
    // that, so it has to be cut off from the panel first.
    automation_->Disconnect();
    automation_->Release();
    if (buffer_ != nullptr) DeleteObject(buffer_);
}

// --- the lines ---

std::string Win32RxPanel::Line(int index) const {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    return Lines().Text(static_cast<std::size_t>(index));
}

void Win32RxPanel::SetLine(int index, const std::string& text) {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    view_.SetLine(static_cast<std::size_t>(index), text, static_cast<std::uint8_t>(source_));
    // Marked before Changed, which refreshes at once when it cannot post; marked afterwards, the
    // change would miss that refresh and wait for the next one.
    automation_->Speech().TextChanged();
    Changed();
}

void Win32RxPanel::AppendLine(const std::string& text) {
    view_.AppendLine(text, static_cast<std::uint8_t>(source_));
    automation_->Speech().TextChanged();
    Changed();
}

void Win32RxPanel::SetBreakSoft(int index) {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    view_.SetBreakSoft(static_cast<std::size_t>(index), true);
}

void Win32RxPanel::Clear() {
    view_.Clear();
    // A click on a call that is still waiting for its timer is dropped together with the text.
    KillTimer(hwnd_, kCallClickTimer);
    automation_->Speech().TextCleared();
    Changed();
}

void Win32RxPanel::RemoveFirstLines(int count) {
    // A negative count becomes 0 here; cast straight to size_t, -1 would turn into the largest
    // possible count.
    view_.RemoveFirstLines(static_cast<std::size_t>(std::max(count, 0)));
    automation_->Speech().TextChanged();
    Changed();
}

ui::TextSource Win32RxPanel::SourceAt(std::size_t position) const {
    // With no line to ask, the answer is the source that the next line set or appended will carry.
    if (Lines().Empty()) return source_;
    return static_cast<ui::TextSource>(Lines().SourceAtOffset(position));
}

void Win32RxPanel::SetStrongCall(const std::string& call) {
    // Asked every poll: no drawing while it stays.
    if (view_.SetStrongCall(call)) Changed();
}

void Win32RxPanel::SetCallStanding(ui::CallStandingOf standingOf) {
    view_.SetCallStanding(std::move(standingOf));
    Changed();
}

void Win32RxPanel::ForgetCallStandings() {
    view_.ForgetCallStandings();
    Changed();
}

void Win32RxPanel::SetPopupMenu(ui::PopupMenu* menu) {
    // A null menu, or one of another type, leaves popup_ null, and WM_CONTEXTMENU then takes the
    // default handling.
    popup_ = dynamic_cast<Win32PopupMenu*>(menu);
}

// --- places and the view ---

void Win32RxPanel::Select(Place anchor, Place caret, bool scrollToCaret) {
    view_.Select(anchor, caret, scrollToCaret);
    Changed();
}

void Win32RxPanel::SetSelStart(std::size_t position) {
    view_.SetSelStart(position);
    Changed();
}

void Win32RxPanel::SetCaretBeforeLastChar() {
    view_.SetCaretBeforeLastChar();
    Changed();
}

void Win32RxPanel::ScrollToRow(std::ptrdiff_t row) {
    view_.ScrollToRow(row);
    Changed();
}

void Win32RxPanel::ScrollPlaceIntoView(Place place, bool toTop) {
    view_.ScrollPlaceIntoView(place, toTop);
    Changed();
}

int Win32RxPanel::TextMargin() const { return Scale(kPanelTextMargin, Dpi()); }

RECT Win32RxPanel::RowRect(std::size_t line, std::size_t row) const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int top = view_.RowY(line, row);
    return {client.left, top, client.right, top + Layout().Metrics().lineHeight};
}

POINT Win32RxPanel::ClientPointOf(Place place) const {
    const panel::ViewPoint at = view_.PointOf(place);
    // The view's x starts at the text, the client's at the window's edge. With a margin of 2, view
    // x 50 is client x 52; PlaceAt and CallAt subtract the same margin, so the three must change
    // together.
    return {TextMargin() + at.x, at.y};
}

Win32RxPanel::Place Win32RxPanel::PlaceAt(POINT client, bool cluster) const {
    return view_.PlaceAt({client.x - TextMargin(), client.y}, cluster);
}

std::optional<panel::PanelView::CallUnder> Win32RxPanel::CallAt(POINT client) const {
    return view_.CallAt({client.x - TextMargin(), client.y});
}

IRawElementProviderSimple* Win32RxPanel::AutomationProvider() const { return automation_; }

void Win32RxPanel::Resized() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    // The margin is taken off on both sides: a client width of 500 with a margin of 2 leaves 496
    // for the text.
    view_.SetSize(client.right - client.left - 2 * TextMargin(), client.bottom - client.top);
    Changed();
}

void Win32RxPanel::Changed() {
    // While a refresh is pending, further changes need no message of their own. Before the window
    // exists there is nothing to refresh.
    if (refreshPosted_ || hwnd_ == nullptr) return;
    refreshPosted_ = PostMessageW(hwnd_, kRefreshMessage, 0, 0) != FALSE;
    // Posting can fail, for example when the message queue is full; refreshing directly keeps the
    // change from being lost.
    if (!refreshPosted_) Refresh();
}

void Win32RxPanel::Refresh() {
    // Cleared first, so that a change made during this refresh can post another one.
    refreshPosted_ = false;
    UpdateScrollBar();
    InvalidateRect(hwnd_, nullptr, FALSE);
    automation_->Speech().Refreshed();
    hover_.Refreshed();
}

void Win32RxPanel::UpdateScrollBar() {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // Always there, disabled while all text fits: the rows never rewrap for it.
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // The range includes its last value: 120 rows give 0 to 119, and with a page of 30 the bar's
    // highest position is 90. Counting at least one row keeps the unsigned subtraction from
    // wrapping when there are none.
    info.nMax = static_cast<int>(std::max<std::size_t>(Layout().TotalRows(), 1) - 1);
    info.nPage = static_cast<UINT>(view_.RowsInView());
    info.nPos = static_cast<int>(view_.TopRow());
    // Stores the values without drawing, so that the thumb they lead to can be read back and
    // compared with the one last drawn.
    SetScrollInfo(hwnd_, SB_VERT, &info, FALSE);
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    GetScrollBarInfo(hwnd_, OBJID_VSCROLL, &bar);
    // The disabled state is compared too, since the bar looks different when it changes even if
    // the thumb's edges do not. The first call finds thumbShown_ empty and so always draws.
    const std::array<int, 3> thumb{bar.xyThumbTop, bar.xyThumbBottom,
                                   static_cast<int>(bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE)};
    if (thumbShown_ == thumb) return;
    thumbShown_ = thumb;
    SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);  // the same values, now drawn
}

LRESULT Win32RxPanel::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Comes before the switch, so a message answered for readers never reaches the cases below.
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
            Resized();
            return 0;
        case WM_SETFONT:
            font_ = reinterpret_cast<HFONT>(wParam);
            // New metrics change how many rows fit, so the view gets its size again through
            // Resized, which also asks for the refresh.
            view_.SetMetrics(measure_.SetFont(font_));
            Resized();
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_KILLFOCUS:
            hover_.Hide();  // the operator went to another window
            Changed();      // the caret and the selection's colour
            return 0;
        case WM_SETFOCUS:
            Changed();
            return 0;
        case WM_VSCROLL: {
            const auto rows = static_cast<std::ptrdiff_t>(view_.RowsInView());
            const auto scrollBy = [&](std::ptrdiff_t by) {
                // Signed arithmetic: one line up from row 0 passes -1 to the view, not a huge
                // unsigned row.
                ScrollToRow(static_cast<std::ptrdiff_t>(view_.TopRow()) + by);
            };
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    scrollBy(-1);
                    break;
                case SB_LINEDOWN:
                    scrollBy(1);
                    break;
                case SB_PAGEUP:
                    scrollBy(-rows);
                    break;
                case SB_PAGEDOWN:
                    scrollBy(rows);
                    break;
                case SB_TOP:
                    ScrollToRow(0);
                    break;
                case SB_BOTTOM:
                    view_.ScrollToEnd();
                    Changed();
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: {
                    SCROLLINFO info{};
                    info.cbSize = sizeof info;
                    // The message itself carries only 16 bits of the position, so row 70000 would
                    // arrive as 4464. The tracking position read here has the full 32 bits.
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
            hover_.Hide();
            // Stays 3 if the system setting cannot be read. The page-scroll setting is a special
            // value, not a line count, and is replaced by the rows in view.
            UINT perNotch = 3;
            SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
            view_.Wheel(GET_WHEEL_DELTA_WPARAM(wParam), perNotch == WHEEL_PAGESCROLL
                                                            ? static_cast<int>(view_.RowsInView())
                                                            : static_cast<int>(perNotch));
            Changed();
            return 0;
        }
        case WM_KEYDOWN:
            hover_.Hide();
            if (KeyDown(wParam)) return 0;
            break;
        case WM_CHAR:
            return 0;  // nothing to type into
        case WM_GETDLGCODE:
            // The arrows and characters for the panel; Tab and Esc stay the window's
            // keys, and so does Enter unless it copies a selected call.
            return DLGC_WANTARROWS | DLGC_WANTCHARS |
                   (WantsKey(reinterpret_cast<const MSG*>(lParam)) ? DLGC_WANTMESSAGE : 0);
        case WM_CONTEXTMENU:
            if (popup_ == nullptr) break;
            ShowContextMenu(lParam);
            return 0;
        case WM_GETOBJECT:
            // The object id is a 32-bit negative number that may reach a 64-bit LPARAM without its
            // sign extended, so only the low 32 bits are compared.
            if (static_cast<long>(lParam) == uia::kRootObjectId) {
                return automation_->ReturnTo(hwnd_, wParam, lParam);
            }
            break;
        case WM_TIMER:
            if (wParam == PanelSpeech::kTimerId) {
                automation_->Speech().TimerElapsed();
                return 0;
            }
            // The drag and click timers are handled with the mouse input they belong to.
            return MouseMessage(message, wParam, lParam);
        case WM_MOUSEHOVER:
            if (!dragging_) hover_.Hovered({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSELEAVE:
            hover_.Left();
            return 0;
        case WM_DESTROY:
            // Done while the window handle still exists, so the speech timer can be killed. The
            // destructor makes both calls again, so each must bear being called twice.
            automation_->Disconnect();
            hover_.Destroy();
            break;
        default:
            // WM_MOUSEWHEEL lies in this range but has its own case above; WM_MOUSEHOVER and
            // WM_MOUSELEAVE lie outside it.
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
