// The receive panel's editor state over its lines and their layout, with no window of
// its own: places, the selection (anchor and caret, with the goal x of a caret moving up
// and down), the view's top row and scrolling, what each key, the wheel and the mouse do
// to them, and the UTF-16 positions the edit messages and UI Automation count. The
// platform's window feeds it the font's metrics, its size, the input, and draws what it
// shows (panel/row_runs.h).
//
// A place is a line number of the store (text::LineStore::NumberOf) and a byte column, so
// the selection and the view keep their characters while older lines go. The view's top
// is anchored on a line too, so lines changed, added and dropped elsewhere never move it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "panel/looks.h"
#include "panel/panel_layout.h"
#include "text/line_store.h"

namespace panel {

struct Place {
    std::uint64_t line = 0;
    std::size_t column = 0;
    friend bool operator==(const Place&, const Place&) = default;
    friend auto operator<=>(const Place&, const Place&) = default;
};

// Pixels from the text's origin at the top left of the view.
struct ViewPoint {
    int x = 0;
    int y = 0;
};

// The keys that move the caret; with Shift they extend the selection.
enum class CaretKey { kLeft, kRight, kUp, kDown, kHome, kEnd, kPageUp, kPageDown };

class PanelView {
  public:
    explicit PanelView(const TextMeasure& measure);
    PanelView(const PanelView&) = delete;
    PanelView& operator=(const PanelView&) = delete;

    const text::LineStore& Lines() const { return lines_; }
    const PanelLayout& Layout() const { return layout_; }

    // --- the lines, as the receiver changes them (indexes < Lines().Count()) ---
    // A place behind the line's new end moves to it.
    void SetLine(std::size_t index, const std::string& text, std::uint8_t source);
    void AppendLine(const std::string& text, std::uint8_t source);
    void SetBreakSoft(std::size_t index, bool soft) { lines_.SetBreakSoft(index, soft); }
    void Clear();
    // Places in the lines gone move to the text's start, and so does the view.
    void RemoveFirstLines(std::size_t count);

    // --- the window ---
    // A new font measures every line again, a new size wraps them again; the view keeps
    // the character at its top, or follows the end when it was there.
    void SetMetrics(const PanelMetrics& metrics);
    void SetSize(int textWidth, int height);
    std::size_t RowsInView() const;

    // --- places and the selection ---
    Place StartPlace() const;
    Place EndPlace() const;
    Place Clamped(Place place) const;
    text::LinePlace IndexPlace(Place place) const;
    Place NumberPlace(text::LinePlace place) const;
    Place Anchor() const { return Clamped(anchor_); }
    Place Caret() const { return Clamped(caret_); }
    void Select(Place anchor, Place caret, bool scrollToCaret);
    void SelectAll() { Select(StartPlace(), EndPlace(), false); }
    std::string TextBetween(Place from, Place to) const;
    // The selection as it was sent, for the clipboard and the copy menu: a break the
    // wrap made at a space is that space.
    std::string SelText() const;
    // Byte offsets of the whole text (lines joined by "\r\n"), as ui::Memo counts them.
    std::size_t SelStart() const;
    void SetSelStart(std::size_t position);
    // Before the last character (before the last break when the last line is empty).
    void SetCaretBeforeLastChar();
    // The caret is drawn once the operator has placed it; the receiver's own placing of it
    // hides it again.
    bool CaretPlaced() const { return caretPlaced_; }

    // --- the view ---
    std::size_t TopRow() const;  // rows above the view
    // The line index and row in it of the view's top row (the store is not empty).
    text::LinePlace TopLineRow() const;
    void ScrollToRow(std::ptrdiff_t row);
    void ScrollBy(std::ptrdiff_t rows) {
        ScrollToRow(static_cast<std::ptrdiff_t>(TopRow()) + rows);
    }
    void ScrollToEnd() { ScrollToRow(static_cast<std::ptrdiff_t>(layout_.TotalRows())); }
    void ScrollToCaret();
    // Scrolls the place's row to the view's top, or as little as it takes to show it.
    void ScrollPlaceIntoView(Place place, bool toTop);
    // Whether no more than the last line lies below the view.
    bool ViewAtEnd() const;
    // The row of a place, counted from the top of the text, and the start of a row.
    std::size_t RowOfPlace(Place place) const;
    Place PlaceOfRow(std::size_t row, std::size_t* lineIndex = nullptr,
                     std::size_t* rowInLine = nullptr) const;
    // The rows in view: from the first one's start to the last one's end.
    Place FirstVisiblePlace() const;
    Place VisibleEndPlace() const;

    // --- hit tests ---
    // The place under a point: the caret there, or the cluster under it.
    Place PlaceAt(ViewPoint point, bool cluster) const;
    // The callsign drawn under a point, from its first character to its end; nothing
    // between words, right of a row's end, above the first row or below the last.
    struct CallUnder {
        Place start;
        Place end;
        std::string call;
        friend bool operator==(const CallUnder&, const CallUnder&) = default;
    };
    std::optional<CallUnder> CallAt(ViewPoint point) const;
    // The top left of a place's character.
    ViewPoint PointOf(Place place) const;
    // The y of a row of a line index (outside the view when not in view).
    int RowY(std::size_t line, std::size_t row) const;

    // --- the keyboard ---
    void Key(CaretKey key, bool control, bool shift);
    // F3 and Shift+F3: selects the next highlighted callsign after the selection, or the
    // one before it; false when there is none.
    bool SelectNextCall(int direction);
    // The callsign that the selection is exactly, if it is one.
    std::optional<std::string> SelectedCall() const;
    // The selected callsign in words (panel::CallInWords): "VP8ABC, Falkland Islands,
    // new one".
    std::optional<std::string> SelectedCallInWords() const;

    // --- the wheel: delta in WHEEL_DELTA units (120 a notch), rows per notch ---
    void Wheel(int delta, int rowsPerNotch);

    // --- the mouse ---
    // The left button goes down: the caret there, Shift extends the selection.
    void LeftButtonDown(Place caret, bool shift);
    // A drag moves the caret, the anchor stays.
    void DragTo(Place caret) { Select(Anchor(), caret, false); }
    // The left button is released; a click (no drag, no Shift) on a highlighted callsign
    // makes it wait to be reported once no second click follows. Whether one waits.
    bool LeftButtonUp(Place cluster, bool click);
    // A double-click selects the word under it, by the word rule; a call waiting for
    // the single click is not reported.
    void DoubleClick(Place cluster);
    // The call waiting for the single click, handed over once (empty: none).
    std::string TakeClickedCall();

    // --- callsigns ---
    // False when the call stays: nothing to draw anew.
    bool SetStrongCall(const std::string& call);
    void SetCallStanding(platform::ui::CallStandingOf standingOf) {
        standingOf_ = std::move(standingOf);
        standings_.clear();
    }
    void ForgetCallStandings() { standings_.clear(); }
    CallLook LookOfCall(const std::string& call) const;
    // What the log says of the call now; nothing: it says nothing.
    std::optional<platform::ui::CallStatus> StatusOfCall(const std::string& call) const;
    // The call, whether it is Fldigi's, and what the log says of it, in words.
    std::string WordsOfCall(const std::string& call) const;

    // --- UTF-16 positions of the whole text, a line break as two units ---
    std::size_t Utf16Length() const;
    std::size_t Utf16Position(Place place) const;
    // A position inside a character or its line break is that character's start, or the
    // next line's start.
    Place PlaceOfUtf16(std::size_t position) const;

  private:
    struct ViewTop {
        std::uint64_t line = 0;
        std::size_t row = 0;
    };
    Place CaretMovedBy(CaretKey key, bool control) const;
    void MoveCaret(Place to, bool extend);
    // Keeps the character at the view's top while the layout changes, or the end.
    void Relayout(const std::function<void()>& change);

    text::LineStore lines_;
    PanelLayout layout_;
    int height_ = 0;
    ViewTop top_;
    Place anchor_;
    Place caret_;
    int goalX_ = -1;  // of the caret moving up and down, -1: its own
    bool caretPlaced_ = false;
    int wheelRest_ = 0;
    std::string clickedCall_;
    std::string strongCall_;
    platform::ui::CallStandingOf standingOf_;
    // Asked once a call for the moment: a repaint does not resolve every word again.
    mutable std::unordered_map<std::string, std::optional<platform::ui::CallStanding>> standings_;
    const std::optional<platform::ui::CallStanding>& StandingOf(const std::string& call) const;
};

}  // namespace panel
