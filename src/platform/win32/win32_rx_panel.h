// The receive panel's window: a control of its own over the portable view
// (panel/panel_view.h), which keeps the lines, the selection, the scrolling and what
// the keys and the mouse do. The window turns messages into the view's input, draws the
// rows in sight as the view's runs (panel/row_runs.h) into a bitmap first (no flicker),
// keeps the scroll bar, the clipboard and the timers, and reports a single click on a
// highlighted callsign (and Enter on a selected one) as the call, and shows a call's
// words in a tooltip while the pointer rests on it (win32_panel_hover.h). Other programs read it
// as a read-only edit control (WM_GETTEXT, EM_GETSEL, EM_POSFROMCHAR...) and through UI
// Automation's Text pattern.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "panel/looks.h"
#include "panel/panel_view.h"
#include "platform/ui.h"
#include "platform/win32/win32_panel_hover.h"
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

    int LineCount() const override { return static_cast<int>(Lines().Count()); }
    // Line and SetLine throw std::out_of_range for an index outside the list.
    std::string Line(int index) const override;
    void SetLine(int index, const std::string& text) override;
    void AppendLine(const std::string& text) override;
    void SetBreakSoft(int index) override;
    void Clear() override;
    std::string Text() const override { return Lines().WholeText(); }
    std::size_t TextLength() const override { return Lines().TotalBytes(); }
    void RemoveFirstLines(int count) override;
    bool ViewAtEnd() const override { return view_.ViewAtEnd(); }
    std::size_t SelStart() const override { return view_.SelStart(); }
    void SetSelStart(std::size_t position) override;
    void SetCaretBeforeLastChar() override;
    std::string SelText() const override { return view_.SelText(); }
    void SetPopupMenu(ui::PopupMenu* menu) override;
    void SetTextSource(ui::TextSource source) override { source_ = source; }
    ui::TextSource SourceAt(std::size_t position) const override;
    void SetStrongCall(const std::string& call) override;
    void SetCallStanding(ui::CallStandingOf standingOf) override;
    void ForgetCallStandings() override;
    void SetAnnounceLines(bool on) override;  // win32_panel_speech.cpp

    // --- for the automation provider and the tests ---
    const panel::PanelView& View() const { return view_; }
    const text::LineStore& Lines() const { return view_.Lines(); }
    const PanelLayout& Layout() const { return view_.Layout(); }
    // The colours the panel draws in now: its own, or the system's in high-contrast mode.
    panel::Palette Palette() const;
    using Place = panel::Place;
    Place StartPlace() const { return view_.StartPlace(); }
    Place EndPlace() const { return view_.EndPlace(); }
    Place Clamped(Place place) const { return view_.Clamped(place); }
    text::LinePlace IndexPlace(Place place) const { return view_.IndexPlace(place); }
    Place NumberPlace(text::LinePlace place) const { return view_.NumberPlace(place); }
    Place Anchor() const { return view_.Anchor(); }
    Place Caret() const { return view_.Caret(); }
    void Select(Place anchor, Place caret, bool scrollToCaret);
    std::string TextBetween(Place from, Place to) const { return view_.TextBetween(from, to); }
    Place FirstVisiblePlace() const { return view_.FirstVisiblePlace(); }
    Place VisibleEndPlace() const { return view_.VisibleEndPlace(); }
    void ScrollPlaceIntoView(Place place, bool toTop);
    // The UI Automation element; the panel holds it (AddRef to keep it).
    IRawElementProviderSimple* AutomationProvider() const;
    // The client rectangle of a row of a line index (outside the client area when not
    // in view), and the client point at a place's top left.
    RECT RowRect(std::size_t line, std::size_t row) const;
    POINT ClientPointOf(Place place) const;
    // The place under a client point: the caret there, or the cluster under it.
    Place PlaceAt(POINT client, bool cluster) const;
    // The callsign drawn under a client point.
    std::optional<panel::PanelView::CallUnder> CallAt(POINT client) const;
    // The tooltip of the call under the pointer.
    const PanelHover& Hover() const { return hover_; }
    // Whole-text positions in UTF-16 units, as the edit messages count them.
    std::size_t Utf16Position(Place place) const { return view_.Utf16Position(place); }
    Place PlaceOfUtf16(std::size_t position) const { return view_.PlaceOfUtf16(position); }
    std::size_t Utf16Length() const { return view_.Utf16Length(); }

  protected:
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    static constexpr UINT_PTR kDragScrollTimer = 1;
    static constexpr UINT_PTR kCallClickTimer = 2;
    static HWND CreatePanelWindow(Win32RxPanel& panel);
    // Lines or the view changed: the scroll bar and the drawing catch up once, when the
    // message loop runs again, so a batch of changes is drawn once.
    void Changed();
    void Refresh();
    // Sets the scroll bar's range, page and position, and draws it anew only when its thumb
    // moved or changed its size on screen: drawing the bar costs as much as drawing the
    // rows, and a full panel that follows the text changes the range by a few rows a batch.
    void UpdateScrollBar();
    void ScrollToRow(std::ptrdiff_t row);
    void Resized();
    int TextMargin() const;

    // Painting (win32_panel_paint.cpp).
    void Paint();
    void PaintRow(HDC dc, std::size_t line, std::size_t row, int y, int width, bool focused,
                  const panel::Palette& palette) const;

    // Input (win32_panel_input.cpp).
    LRESULT MouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool KeyDown(WPARAM key);
    bool WantsKey(const MSG* message) const;
    void CopySelection() const;
    void ShowContextMenu(LPARAM screenPoint);
    void DragTo(POINT client);
    // Reports a call as the single click on it does.
    void ReportCall(const std::string& call);
    void CallClickTimerElapsed();

    // Messages of the read-only edit control that readers use (win32_panel_readers.cpp).
    bool ReaderMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    UniscribeMeasure measure_;
    panel::PanelView view_;
    ui::TextSource source_ = ui::TextSource::kFldigi;
    Win32PopupMenu* popup_ = nullptr;
    HFONT font_ = nullptr;
    bool refreshPosted_ = false;
    // A drag from a press of the left button.
    bool dragging_ = false;
    bool dragged_ = false;
    POINT dragPoint_{};
    // Where the scroll bar's thumb was last drawn (top, bottom) and whether it was enabled.
    std::optional<std::array<int, 3>> thumbShown_;
    // The drawing's bitmap, kept while the size stays.
    HBITMAP buffer_ = nullptr;
    SIZE bufferSize_{};
    PanelAutomation* automation_ = nullptr;  // counted: readers may hold it longer
    PanelHover hover_{*this};
};

}  // namespace platform::win32
