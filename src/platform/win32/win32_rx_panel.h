// The receive panel: a control of its own over the line store. The view shows only
// the rows in sight, drawn into a bitmap first (no flicker), and scrolls by rows; its
// top is anchored on a line, so lines changed, added and dropped elsewhere never move
// it. The operator selects with the mouse (click, drag, Shift+click, double-click on a
// word by the word rule) and the keyboard; a single click on a highlighted callsign
// reports the call. Other programs read it as a read-only edit control (WM_GETTEXT,
// EM_GETSEL, EM_POSFROMCHAR...) and through UI Automation's Text pattern.
//
// Inside, a place in the text is a line number of the store (text::LineStore::NumberOf)
// and a byte column, so the selection and the view keep their characters while older
// lines go. The edit messages count UTF-16 units of the whole text, a line break as two.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui.h"
#include "platform/win32/win32_panel_layout.h"
#include "platform/win32/win32_uia_text.h"
#include "platform/win32/win32_widget.h"
#include "text/line_store.h"

namespace platform::win32 {

class Win32PopupMenu;
class PanelAutomation;

inline constexpr wchar_t kRxPanelClass[] = L"BridgeRxPanel";
// Design pixels between the client area's left edge and the text.
inline constexpr int kPanelTextMargin = 2;

class Win32RxPanel : public Win32Control<ui::Memo> {
  public:
    Win32RxPanel(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec);
    ~Win32RxPanel() override;

    int LineCount() const override { return static_cast<int>(lines_.Count()); }
    // Line and SetLine throw std::out_of_range for an index outside the list.
    std::string Line(int index) const override;
    void SetLine(int index, const std::string& text) override;
    void AppendLine(const std::string& text) override;
    void Clear() override;
    std::string Text() const override { return lines_.WholeText(); }
    std::size_t TextLength() const override { return lines_.TotalBytes(); }
    void RemoveFirstLines(int count) override;
    bool ViewAtEnd() const override;
    std::size_t SelStart() const override;
    void SetSelStart(std::size_t position) override;
    void SetCaretBeforeLastChar() override;
    std::string SelText() const override;
    void SetPopupMenu(ui::PopupMenu* menu) override;
    void SetTextSource(ui::TextSource source) override { source_ = source; }
    ui::TextSource SourceAt(std::size_t position) const override;
    void SetStrongCall(const std::string& call) override;
    void SetWorkedBefore(std::function<bool(const std::string&)> workedBefore) override;
    void SetAnnounceLines(bool on) override;  // win32_panel_speech.cpp

    // --- for the automation provider and the tests ---
    const text::LineStore& Lines() const { return lines_; }
    const PanelLayout& Layout() const { return layout_; }
    // Places by line number (see above), kept within the text.
    struct Place {
        std::uint64_t line = 0;
        std::size_t column = 0;
        friend bool operator==(const Place&, const Place&) = default;
        friend auto operator<=>(const Place&, const Place&) = default;
    };
    Place StartPlace() const;
    Place EndPlace() const;
    Place Clamped(Place place) const;
    text::LinePlace IndexPlace(Place place) const;
    Place NumberPlace(text::LinePlace place) const;
    Place Anchor() const { return Clamped(anchor_); }
    Place Caret() const { return Clamped(caret_); }
    void Select(Place anchor, Place caret, bool scrollToCaret);
    std::string TextBetween(Place from, Place to) const;
    // The rows in view: from the first one's start to the last one's end.
    Place FirstVisiblePlace() const;
    Place VisibleEndPlace() const;
    // Scrolls the place's row to the view's top, or as little as it takes to show it.
    void ScrollPlaceIntoView(Place place, bool toTop);
    // The UI Automation element; the panel holds it (AddRef to keep it).
    IRawElementProviderSimple* AutomationProvider() const;
    // The client rectangle of a row of a line index (outside the client area when not
    // in view), and the client point at a place's top left.
    RECT RowRect(std::size_t line, std::size_t row) const;
    POINT ClientPointOf(Place place) const;
    // The place under a client point: the caret there, or the cluster under it.
    Place PlaceAt(POINT client, bool cluster) const;
    // Whole-text positions in UTF-16 units, as the edit messages count them.
    std::size_t Utf16Position(Place place) const;
    Place PlaceOfUtf16(std::size_t position) const;
    std::size_t Utf16Length() const;

  protected:
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    // The view: the line number of its top line and that line's first row in sight.
    struct ViewTop {
        std::uint64_t line = 0;
        std::size_t row = 0;
    };
    static HWND CreatePanelWindow(Win32RxPanel& panel);
    // Lines or the view changed: the scroll bar and the drawing catch up once, when the
    // message loop runs again, so a batch of changes is drawn once.
    void Changed();
    void Refresh();
    // Sets the scroll bar's range, page and position, and draws it anew only when its thumb
    // moved or changed its size on screen: drawing the bar costs as much as drawing the
    // rows, and a full panel that follows the text changes the range by a few rows a batch.
    void UpdateScrollBar();
    std::size_t RowsInView() const;
    std::size_t TopRow() const;  // rows above the view
    void ScrollToRow(std::ptrdiff_t row);
    void ScrollBy(std::ptrdiff_t rows) {
        ScrollToRow(static_cast<std::ptrdiff_t>(TopRow()) + rows);
    }
    void ScrollToCaret();
    // The row of a place, counted from the top of the text.
    std::size_t RowOfPlace(Place place) const;
    Place PlaceOfRow(std::size_t row, std::size_t* lineIndex = nullptr,
                     std::size_t* rowInLine = nullptr) const;
    void Relayout();

    // Painting (win32_panel_paint.cpp).
    void Paint();
    void PaintRow(HDC dc, std::size_t line, std::size_t row, int y, int width, bool focused) const;

    // Input (win32_panel_input.cpp).
    LRESULT MouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool KeyDown(WPARAM key);
    void MoveCaret(Place to, bool extend);
    Place CaretMovedBy(WPARAM key) const;
    void CopySelection() const;
    void SelectWordAt(Place place);
    void ShowContextMenu(LPARAM screenPoint);
    void DragTo(POINT client);
    void CallClickTimerElapsed();

    // Messages of the read-only edit control that readers use (win32_panel_readers.cpp).
    bool ReaderMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    text::LineStore lines_;
    PanelLayout layout_;
    ViewTop top_;
    Place anchor_;
    Place caret_;
    int goalX_ = -1;  // of the caret moving up and down, -1: its own
    // The caret is drawn once the operator has placed it; the receiver's own placing of
    // it at the end of the text hides it again, as the poll cycle's HideCaret asks.
    bool caretPlaced_ = false;
    ui::TextSource source_ = ui::TextSource::kFldigi;
    std::string strongCall_;
    std::function<bool(const std::string&)> workedBefore_;
    Win32PopupMenu* popup_ = nullptr;
    HFONT font_ = nullptr;
    bool refreshPosted_ = false;
    // The mouse: a drag from a press of the left button, and a call clicked that waits
    // out the double-click time.
    bool dragging_ = false;
    bool dragged_ = false;
    POINT dragPoint_{};
    std::string clickedCall_;
    int wheelRest_ = 0;
    // Where the scroll bar's thumb was last drawn (top, bottom) and whether it was enabled.
    std::optional<std::array<int, 3>> thumbShown_;
    // The drawing's bitmap, kept while the size stays.
    HBITMAP buffer_ = nullptr;
    SIZE bufferSize_{};
    PanelAutomation* automation_ = nullptr;  // counted: readers may hold it longer
};

}  // namespace platform::win32
