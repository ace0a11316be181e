/*
 * Turns line edits, keys, wheel steps and mouse input into changes of the line store, its row
 * layout, and the anchor, caret and top row that point into them. Stored places carry line
 * numbers; IndexPlace turns them into clamped indexes before text or layout is read, and
 * NumberPlace turns the results back. An edit goes to the store first and the layout next, because
 * the layout holds a reference to the store and is told only which line changed. Caret moves end
 * in Select, which clamps both ends and drops the goal x, and scroll requests end in ScrollToRow,
 * which keeps the view inside the text.
 */
#include "panel/panel_view.h"

#include <algorithm>
#include <utility>

#include "text/ascii_case.h"
#include "text/callsign_shape.h"
#include "text/clusters.h"
#include "text/utf16_units.h"
#include "text/word_rule.h"

namespace panel {

namespace {

// Has to agree in Utf16Length, Utf16Position and PlaceOfUtf16, or a position would not lead back
// to its place.
constexpr std::size_t kLineBreakUnits = 2;
constexpr int kWheelDelta = 120;  // one notch

}  // namespace

// The layout keeps a reference to lines_, so lines_ has to stay declared before layout_ in the
// class.
PanelView::PanelView(const TextMeasure& measure) : layout_(lines_, measure) {}

// --- the lines ---

void PanelView::SetLine(std::size_t index, const std::string& text, std::uint8_t source) {
    lines_.Set(index, text, source);
    layout_.LineChanged(index);
    // Only places on this line can be affected. The column is first cut to the new length, then
    // moved back to the start of its cluster, since the new text may have a wide or combined
    // character across the old column. The view's top is not touched here: TopLineRow cuts its row
    // when the line now has fewer rows.
    for (Place* place : {&anchor_, &caret_}) {
        if (place->line == lines_.NumberOf(index)) {
            place->column = text::clusters::Start(text, std::min(place->column, text.size()));
        }
    }
}

void PanelView::AppendLine(const std::string& text, std::uint8_t source) {
    lines_.Append(text, source);
    layout_.LineAppended();
}

void PanelView::Clear() {
    lines_.Clear();
    layout_.Cleared();
    // Line number 0 is never after the store's first number, so IndexPlace resolves these reset
    // places to the start of whatever text comes next.
    top_ = {};
    anchor_ = caret_ = {};
    goalX_ = -1;
    caretPlaced_ = false;
    clickedCall_.clear();
}

void PanelView::RemoveFirstLines(std::size_t count) {
    const std::size_t n = std::min(count, lines_.Count());
    if (n == 0) return;
    lines_.DropFront(n);
    layout_.FrontDropped(n);
    const std::uint64_t first = lines_.FirstNumber();
    for (Place* place : {&anchor_, &caret_}) {
        if (place->line < first) *place = {first, 0};
    }
    if (top_.line < first) top_ = {first, 0};
}

// --- the window ---

void PanelView::Relayout(const std::function<void()>& change) {
    // Asked before the change, while the row counts, the height and the font still describe the
    // old view; afterwards the answer could differ.
    const bool atEnd = ViewAtEnd();
    const text::LinePlace top = IndexPlace({top_.line, 0});
    // The top is remembered as a byte column, because a row number means nothing once the line
    // wraps elsewhere. If row 2 starts at byte 80 and the new, narrower rows hold 20 bytes each,
    // RowOf(80) makes the top row 4.
    const std::size_t topColumn =
        lines_.Empty()
            ? 0
            : layout_.RowStart(top.line, std::min(top_.row, layout_.RowsOf(top.line) - 1));
    change();
    if (!lines_.Empty()) top_.row = layout_.RowOf(top.line, topColumn);
    // Comes last, as it needs the new row total and overrides the top just restored.
    if (atEnd) ScrollToEnd();
}

void PanelView::SetMetrics(const PanelMetrics& metrics) {
    Relayout([&] { layout_.SetMetrics(metrics); });
}

void PanelView::SetSize(int textWidth, int height) {
    Relayout([&] {
        height_ = height;
        layout_.SetRowWidth(textWidth);
    });
}

std::size_t PanelView::RowsInView() const {
    // Counts whole rows only: a height of 100 with rows of 16 gives 6. It is at least 1, so that
    // paging and scrolling still work before a size is set or in a very low window.
    return static_cast<std::size_t>(std::max(height_ / layout_.Metrics().lineHeight, 1));
}

// --- places ---

text::LinePlace PanelView::IndexPlace(Place place) const {
    if (lines_.Empty()) return {};
    const std::uint64_t first = lines_.FirstNumber();
    if (place.line < first) return {};
    const auto index = static_cast<std::size_t>(place.line - first);
    if (index >= lines_.Count()) {
        return {lines_.Count() - 1, lines_.Text(lines_.Count() - 1).size()};
    }
    return {index, std::min(place.column, lines_.Text(index).size())};
}

Place PanelView::NumberPlace(text::LinePlace place) const {
    return {lines_.FirstNumber() + place.line, place.column};
}

Place PanelView::Clamped(Place place) const { return NumberPlace(IndexPlace(place)); }

Place PanelView::StartPlace() const { return {lines_.FirstNumber(), 0}; }

Place PanelView::EndPlace() const {
    if (lines_.Empty()) return {};
    return NumberPlace({lines_.Count() - 1, lines_.Text(lines_.Count() - 1).size()});
}

std::string PanelView::TextBetween(Place from, Place to) const {
    // Places compare by line and then by column, so min and max put the two in text order
    // whichever way the selection was made.
    return lines_.TextBetween(IndexPlace(std::min(from, to)), IndexPlace(std::max(from, to)));
}

std::string PanelView::SelText() const {
    return lines_.CopiedText(IndexPlace(std::min(Anchor(), Caret())),
                             IndexPlace(std::max(Anchor(), Caret())));
}

void PanelView::Select(Place anchor, Place caret, bool scrollToCaret) {
    anchor_ = Clamped(anchor);
    caret_ = Clamped(caret);
    // A caret set here starts a new goal x with the next up or down key. MoveCaret saves the value
    // around this call and puts it back.
    goalX_ = -1;
    if (scrollToCaret) ScrollToCaret();
}

std::size_t PanelView::SelStart() const {
    return lines_.OffsetOf(IndexPlace(std::min(Anchor(), Caret())));
}

void PanelView::SetSelStart(std::size_t position) {
    text::LinePlace place = lines_.PlaceOf(std::min(position, lines_.TotalBytes()));
    if (!lines_.Empty()) {
        // An offset can fall inside a cluster, where the caret must not stand.
        place.column = text::clusters::Start(lines_.Text(place.line), place.column);
    }
    const Place at = NumberPlace(place);
    Select(at, at, true);
    caretPlaced_ = false;
}

void PanelView::SetCaretBeforeLastChar() {
    Place at = StartPlace();
    if (!lines_.Empty()) {
        const std::size_t last = lines_.Count() - 1;
        const std::string& text = lines_.Text(last);
        // On an empty last line the character before the end is the line break, so the caret goes
        // to the end of the line above. A single empty line leaves it at the start.
        if (!text.empty()) {
            at = NumberPlace({last, text::clusters::Previous(text, text.size())});
        } else if (last > 0) {
            at = NumberPlace({last - 1, lines_.Text(last - 1).size()});
        }
    }
    Select(at, at, true);
    caretPlaced_ = false;
}

// --- the view ---

std::size_t PanelView::RowOfPlace(Place place) const {
    if (lines_.Empty()) return 0;
    const text::LinePlace at = IndexPlace(place);
    // A column on a wrapped edge counts as the later row, because RowOf decides it so.
    return layout_.RowsBefore(at.line) + layout_.RowOf(at.line, at.column);
}

Place PanelView::PlaceOfRow(std::size_t row, std::size_t* lineIndex, std::size_t* rowInLine) const {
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

// The returned column holds a row within the line, not a byte. The row is cut to those the line
// has now, since the line may have become shorter since the view was scrolled. RowsOf needs a line
// to exist, so callers check for an empty store first.
text::LinePlace PanelView::TopLineRow() const {
    const std::size_t line = IndexPlace({top_.line, 0}).line;
    return {line, std::min(top_.row, layout_.RowsOf(line) - 1)};
}

std::size_t PanelView::TopRow() const {
    if (lines_.Empty()) return 0;
    const text::LinePlace top = TopLineRow();
    return layout_.RowsBefore(top.line) + top.column;
}

// Takes a signed row, so callers may pass one above the text. With 50 rows and 10 in view the
// highest top is 40: ScrollToEnd asks for 50 and gets 40, and -3 becomes 0. Text that fits in the
// view stays at row 0.
void PanelView::ScrollToRow(std::ptrdiff_t row) {
    const std::size_t total = layout_.TotalRows();
    const std::size_t rows = RowsInView();
    const std::size_t highest = total > rows ? total - rows : 0;
    const auto wanted = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(row, 0, static_cast<std::ptrdiff_t>(highest)));
    std::size_t index = 0, rowInLine = 0;
    PlaceOfRow(wanted, &index, &rowInLine);
    top_ = {lines_.FirstNumber() + index, rowInLine};
}

// Scrolls no further than needed and not at all when the caret's row is in view. With top row 10
// and 5 rows in view, a caret on row 17 makes the top 17 - 5 + 1 = 13, so that its row is the last
// one shown.
void PanelView::ScrollToCaret() {
    const std::size_t caret = RowOfPlace(Caret());
    const std::size_t top = TopRow();
    const std::size_t rows = RowsInView();
    if (caret < top) {
        ScrollToRow(static_cast<std::ptrdiff_t>(caret));
    } else if (caret >= top + rows) {
        ScrollToRow(static_cast<std::ptrdiff_t>(caret - rows + 1));
    }
}

void PanelView::ScrollPlaceIntoView(Place place, bool toTop) {
    const auto row = static_cast<std::ptrdiff_t>(RowOfPlace(place));
    ScrollToRow(toTop ? row : row - static_cast<std::ptrdiff_t>(RowsInView()) + 1);
}

bool PanelView::ViewAtEnd() const {
    if (lines_.Empty()) return true;
    const std::size_t lastRows = layout_.RowsOf(lines_.Count() - 1);
    // The rows of the last line are allowed for, so a view that was at the end still counts as
    // such just after a line is appended. With 30 rows, 10 in view and a last line of 2 rows, any
    // top from 18 on is at the end.
    return TopRow() + RowsInView() + lastRows >= layout_.TotalRows();
}

Place PanelView::FirstVisiblePlace() const { return PlaceOfRow(TopRow()); }

// The end is exclusive: the start of the first row below the view, or the text's end when no row
// lies below.
Place PanelView::VisibleEndPlace() const {
    const std::size_t row = TopRow() + RowsInView();
    return row >= layout_.TotalRows() ? EndPlace() : PlaceOfRow(row);
}

// --- hit tests ---

Place PanelView::PlaceAt(ViewPoint point, bool cluster) const {
    if (lines_.Empty()) return {};
    // The division below rounds downward for points above the view, where plain integer division
    // would round toward zero and count the first row above as row 0. With rows of 16, y = -1 and
    // y = -16 both give -1, and y = -17 gives -2.
    const int height = layout_.Metrics().lineHeight;
    // Rows from the top of the view to the point, then from the view's top row there.
    std::ptrdiff_t steps = point.y >= 0 ? point.y / height : (point.y - height + 1) / height;
    const text::LinePlace top = TopLineRow();
    std::size_t line = top.line;
    std::size_t row = top.column;
    // Walks from the view's top row, crossing into the next or previous line when the current one
    // has no more rows, so the work depends on the distance from the view's top.
    for (; steps > 0; --steps) {
        if (row + 1 < layout_.RowsOf(line)) {
            ++row;
        } else if (line + 1 < lines_.Count()) {
            ++line;
            row = 0;
        } else {
            return EndPlace();  // below the last row
        }
    }
    for (; steps < 0; ++steps) {
        if (row > 0) {
            --row;
        } else if (line > 0) {
            --line;
            row = layout_.RowsOf(line) - 1;
        } else {
            return StartPlace();  // above the first row
        }
    }
    return NumberPlace({line, cluster ? layout_.ClusterAt(line, row, point.x)
                                      : layout_.CaretAt(line, row, point.x)});
}

std::optional<PanelView::CallUnder> PanelView::CallAt(ViewPoint point) const {
    if (lines_.Empty() || point.x < 0) return std::nullopt;
    const text::LinePlace at = IndexPlace(PlaceAt(point, true));
    // PlaceAt keeps to the text: a point above or below it lands on its first or last row.
    const int top = RowY(at.line, layout_.RowOf(at.line, at.column));
    // This also rejects a point to the right of a wrapped row. ClusterAt answers with the row's
    // end there, RowOf counts that column as the next row, and so top lies below the point.
    if (point.y < top || point.y >= top + layout_.Metrics().lineHeight) return std::nullopt;
    const std::string& line = lines_.Text(at.line);
    for (const text::WordRange& word : text::FindCallsigns(line)) {
        // The end is exclusive, so a point right of the last row of a line, which gives the line's
        // length as column, matches no word.
        if (at.column >= word.start && at.column < word.start + word.length) {
            return CallUnder{NumberPlace({at.line, word.start}),
                             NumberPlace({at.line, word.start + word.length}),
                             line.substr(word.start, word.length)};
        }
    }
    return std::nullopt;
}

int PanelView::RowY(std::size_t line, std::size_t row) const {
    const std::size_t rows = layout_.RowsBefore(line) + row;
    // Both counts become signed before the subtraction, so a row above the view gets a negative y:
    // row 3 with top row 5 and rows of 16 gives -32.
    return (static_cast<int>(rows) - static_cast<int>(TopRow())) * layout_.Metrics().lineHeight;
}

ViewPoint PanelView::PointOf(Place place) const {
    if (lines_.Empty()) return {};
    const text::LinePlace at = IndexPlace(place);
    const std::size_t row = layout_.RowOf(at.line, at.column);
    return {layout_.XOf(at.line, row, at.column), RowY(at.line, row)};
}

// --- the keyboard ---

Place PanelView::CaretMovedBy(CaretKey key, bool control) const {
    const Place caret = Caret();
    if (lines_.Empty()) return caret;
    const text::LinePlace at = IndexPlace(caret);
    const std::string& line = lines_.Text(at.line);
    const std::size_t row = layout_.RowOf(at.line, at.column);
    switch (key) {
        case CaretKey::kLeft:
            return NumberPlace(lines_.StepCharacter(at, -1));
        case CaretKey::kRight:
            return NumberPlace(lines_.StepCharacter(at, 1));
        case CaretKey::kHome:
            if (control) return StartPlace();
            return NumberPlace({at.line, layout_.RowStart(at.line, row)});
        case CaretKey::kEnd: {
            if (control) return EndPlace();
            // The end of a wrapped row is also the start of the next and would be shown there. End
            // therefore stops before the row's last cluster: in plain text with a row of bytes 0
            // to 40, at column 39. Only the line's last row lets the caret stand at its very end.
            const std::size_t end = layout_.RowEnd(at.line, row);
            const bool last = row + 1 == layout_.RowsOf(at.line);
            return NumberPlace({at.line, last ? end : text::clusters::Previous(line, end)});
        }
        case CaretKey::kUp:
        case CaretKey::kDown:
        case CaretKey::kPageUp:
        case CaretKey::kPageDown: {
            const bool byRow = key == CaretKey::kUp || key == CaretKey::kDown;
            // A page is one row less than the view shows, so one row of the old page stays in
            // sight, but it is at least one row. Key scrolls by the same amount.
            const auto rows =
                static_cast<std::ptrdiff_t>(byRow ? 1 : std::max<std::size_t>(RowsInView() - 1, 1));
            const bool up = key == CaretKey::kUp || key == CaretKey::kPageUp;
            // Computed signed, so moving up from the first row stops at 0 instead of wrapping
            // around. The upper bound is valid because the store is not empty here.
            const auto wanted = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
                static_cast<std::ptrdiff_t>(RowOfPlace(caret)) + (up ? -rows : rows), 0,
                static_cast<std::ptrdiff_t>(layout_.TotalRows()) - 1));
            const int x = goalX_ >= 0 ? goalX_ : layout_.XOf(at.line, row, at.column);
            std::size_t index = 0, inLine = 0;
            PlaceOfRow(wanted, &index, &inLine);
            return NumberPlace({index, layout_.CaretAt(index, inLine, x)});
        }
    }
    return caret;
}

void PanelView::MoveCaret(Place to, bool extend) {
    // Select clears the goal x, which a run of up and down moves has to keep.
    const int goal = goalX_;
    Select(extend ? Anchor() : to, to, true);
    goalX_ = goal;
    caretPlaced_ = true;
}

void PanelView::Key(CaretKey key, bool control, bool shift) {
    switch (key) {
        case CaretKey::kLeft:
        case CaretKey::kRight:
        case CaretKey::kHome:
        case CaretKey::kEnd:
            MoveCaret(CaretMovedBy(key, control), shift);
            // MoveCaret kept the old goal, but a move along the line sets a new x, which the next
            // up or down measures afresh.
            goalX_ = -1;
            return;
        case CaretKey::kUp:
        case CaretKey::kDown:
            if (control) {
                ScrollBy(key == CaretKey::kUp ? -1 : 1);  // the view alone, as the wheel
                return;
            }
            break;
        case CaretKey::kPageUp:
        case CaretKey::kPageDown: {
            // The page moves with the caret.
            const auto rows =
                static_cast<std::ptrdiff_t>(std::max<std::size_t>(RowsInView() - 1, 1));
            // Scrolling comes before the caret moves by the same number of rows, so away from the
            // text's ends the caret keeps its height in the view and Select finds nothing left to
            // scroll.
            ScrollBy(key == CaretKey::kPageUp ? -rows : rows);
            break;
        }
    }
    // Up and down keep to the x the caret started from, across short rows.
    if (goalX_ < 0 && !lines_.Empty()) goalX_ = PointOf(Caret()).x;
    MoveCaret(CaretMovedBy(key, control), shift);
}

bool PanelView::SelectNextCall(int direction) {
    if (lines_.Empty()) return false;
    const text::LinePlace from = IndexPlace(std::min(Anchor(), Caret()));
    const text::LinePlace to = IndexPlace(std::max(Anchor(), Caret()));
    const auto pick = [&](std::size_t line, const text::WordRange& word) {
        const Place start = NumberPlace({line, word.start});
        // The anchor goes to the call's start and the caret to its end, so a repeated search goes
        // on from this call in either direction.
        Select(start, NumberPlace({line, word.start + word.length}), true);
        caretPlaced_ = true;
        return true;
    };
    if (direction > 0) {
        for (std::size_t line = to.line; line < lines_.Count(); ++line) {
            for (const text::WordRange& word : text::FindCallsigns(lines_.Text(line))) {
                // On the line where the selection ends, only calls starting at or after that end
                // count. With a call at columns 5 to 11 selected, its start 5 lies before 11, so
                // it is not picked again. The search stops at the end of the text and does not
                // begin again at the top.
                if (line > to.line || word.start >= to.column) return pick(line, word);
            }
        }
        return false;
    }
    for (std::size_t line = from.line + 1; line-- > 0;) {
        const std::vector<text::WordRange> calls = text::FindCallsigns(lines_.Text(line));
        for (auto word = calls.rbegin(); word != calls.rend(); ++word) {
            // Calls are tried from right to left, so the nearest one before the selection wins;
            // the selected call itself starts at from.column and is passed over.
            if (line < from.line || word->start < from.column) return pick(line, *word);
        }
    }
    return false;
}

std::optional<std::string> PanelView::SelectedCall() const {
    const text::LinePlace from = IndexPlace(std::min(Anchor(), Caret()));
    const text::LinePlace to = IndexPlace(std::max(Anchor(), Caret()));
    if (lines_.Empty() || from.line != to.line || from == to) return std::nullopt;
    const std::string& line = lines_.Text(from.line);
    for (const text::WordRange& word : text::FindCallsigns(line)) {
        // Both ends must match: part of a call, or a call with a blank beside it, is not a
        // selected call.
        if (word.start == from.column && word.start + word.length == to.column) {
            return line.substr(word.start, word.length);
        }
    }
    return std::nullopt;
}

std::optional<std::string> PanelView::SelectedCallInWords() const {
    const std::optional<std::string> call = SelectedCall();
    if (!call) return std::nullopt;
    return WordsOfCall(*call);
}

std::string PanelView::WordsOfCall(const std::string& call) const {
    return CallInWords(call, LookOfCall(call) == CallLook::kFldigiCall, StandingOf(call));
}

// --- the wheel ---

void PanelView::Wheel(int delta, int rowsPerNotch) {
    if (rowsPerNotch <= 0) return;
    // A fine wheel sends parts of a notch: they add up until they make a row.
    wheelRest_ += delta;
    // With 3 rows a notch, a delta of 30 gives 90 / 120 = 0 rows and is kept. A second 30 makes
    // 60, which gives 1 row.
    const int rows = wheelRest_ * rowsPerNotch / kWheelDelta;
    if (rows == 0) return;
    // Takes off only what the rows used up: 1 row of 3 a notch costs 40, so a rest of 60 leaves 20
    // for the next event.
    wheelRest_ -= rows * kWheelDelta / rowsPerNotch;
    // A positive delta moves the view toward the start of the text, hence the sign.
    ScrollBy(-rows);
}

// --- the mouse ---

void PanelView::LeftButtonDown(Place caret, bool shift) {
    Select(shift ? Anchor() : caret, caret, false);
    caretPlaced_ = true;
}

bool PanelView::LeftButtonUp(Place cluster, bool click) {
    // A release that is no click on a call leaves a call already waiting as it is.
    if (!click || lines_.Empty()) return false;
    const text::LinePlace place = IndexPlace(cluster);
    const std::string& line = lines_.Text(place.line);
    const text::WordRange word = text::PickWordRange(line, place.column);
    const std::string call = line.substr(word.start, word.length);
    // On the call itself, not on the blank after it that the word rule reaches back from.
    if (place.column < word.start || place.column >= word.start + word.length ||
        !text::IsCallsignShaped(call)) {
        return false;
    }
    clickedCall_ = call;
    return true;
}

void PanelView::DoubleClick(Place cluster) {
    // Cleared first, so the call stored by the first click's release is dropped even when the word
    // selected now is something else.
    clickedCall_.clear();
    const text::LinePlace at = IndexPlace(cluster);
    // An empty store has no line to read, so an empty range stands in and the selection collapses
    // at the text's start.
    const text::WordRange word =
        lines_.Empty() ? text::WordRange{} : text::PickWordRange(lines_.Text(at.line), at.column);
    Select(NumberPlace({at.line, word.start}), NumberPlace({at.line, word.start + word.length}),
           false);
}

// Leaves clickedCall_ empty, so a second take reports nothing.
std::string PanelView::TakeClickedCall() { return std::exchange(clickedCall_, {}); }

// --- callsigns ---

bool PanelView::SetStrongCall(const std::string& call) {
    if (call == strongCall_) return false;
    strongCall_ = call;
    return true;
}

CallLook PanelView::LookOfCall(const std::string& call) const {
    // Checked before the log's standing, so the strong call keeps its own look even when it was
    // worked before. Letter case is ignored, and an unset strong call matches nothing.
    if (!strongCall_.empty() && text::SameIgnoringCase(call, strongCall_)) {
        return CallLook::kFldigiCall;
    }
    const std::optional<platform::ui::CallStanding>& standing = StandingOf(call);
    if (standing && (standing->status == platform::ui::CallStatus::kWorked ||
                     standing->status == platform::ui::CallStatus::kDupe)) {
        return CallLook::kWorkedBefore;
    }
    return CallLook::kCall;
}

std::optional<platform::ui::CallStatus> PanelView::StatusOfCall(const std::string& call) const {
    const std::optional<platform::ui::CallStanding>& standing = StandingOf(call);
    if (!standing) return std::nullopt;
    return standing->status;
}

// Answers from the cache and asks standingOf_ only for a call not seen since the cache was last
// cleared. An answer of nothing is kept too, so unknown calls are not asked for again. The
// reference stays good while other calls are added, but not past SetCallStanding or
// ForgetCallStandings, which clear the map.
const std::optional<platform::ui::CallStanding>& PanelView::StandingOf(
    const std::string& call) const {
    const auto known = standings_.find(call);
    if (known != standings_.end()) return known->second;
    return standings_[call] = standingOf_ ? standingOf_(call) : std::nullopt;
}

// --- UTF-16 positions ---

std::size_t PanelView::Utf16Length() const {
    std::size_t units = 0;
    for (std::size_t i = 0; i < lines_.Count(); ++i) {
        // A break is counted between lines and not after the last: lines of 10 and 5 units make 10
        // + 2 + 5 = 17.
        units += layout_.Utf16Length(i) + (i > 0 ? kLineBreakUnits : 0);
    }
    return units;
}

std::size_t PanelView::Utf16Position(Place place) const {
    if (lines_.Empty()) return 0;
    const text::LinePlace at = IndexPlace(place);
    std::size_t units = 0;
    for (std::size_t i = 0; i < at.line; ++i) units += layout_.Utf16Length(i) + kLineBreakUnits;
    return units + text::utf16::OffsetOfByte(lines_.Text(at.line), at.column);
}

Place PanelView::PlaceOfUtf16(std::size_t position) const {
    for (std::size_t i = 0; i < lines_.Count(); ++i) {
        const std::size_t length = layout_.Utf16Length(i);
        // The line's length itself still belongs to the line, as the place at its end, before the
        // break.
        if (position <= length) {
            const std::string& line = lines_.Text(i);
            return NumberPlace(
                {i, text::clusters::Start(line, text::utf16::ByteOffsetOf(line, position))});
        }
        if (i + 1 == lines_.Count()) return EndPlace();
        // With a first line of 10 units, position 14 leaves 2 for the next line. Position 11, in
        // the middle of the break, would go below zero, so it becomes the next line's start.
        position = position >= length + kLineBreakUnits ? position - length - kLineBreakUnits : 0;
    }
    // Reached only when the store is empty, as the loop returns at the last line otherwise.
    return EndPlace();
}

}  // namespace panel
