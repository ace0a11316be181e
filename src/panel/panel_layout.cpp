/*
 * Keeps for each stored line where it wraps at the current row width, and converts between
 * columns, which are byte offsets into the line, and pixels within a row. Measure makes one view
 * per line, and the queries read those views without measuring again. The views match the store by
 * index, so a change to the store needs its matching call here before positions are asked for. New
 * metrics or a new width rebuild all the views.
 */
#include "panel/panel_layout.h"

#include <algorithm>

#include "text/clusters.h"
#include "text/utf16_units.h"

namespace panel {

namespace {

// Printable ASCII only: a tab or a byte of a multi-byte character sends the line to the measured
// path. An empty line counts as plain.
bool IsPlain(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace

PanelLayout::PanelLayout(const text::LineStore& lines, const TextMeasure& measure)
    : lines_(lines), measure_(measure) {}

void PanelLayout::SetMetrics(const PanelMetrics& metrics) {
    // At least 1 each, as the position methods divide by charWidth.
    metrics_ = {std::max(metrics.charWidth, 1), std::max(metrics.lineHeight, 1)};
    MeasureAll();
}

void PanelLayout::SetRowWidth(int pixels) {
    pixels = std::max(pixels, 1);
    if (pixels == rowWidth_) return;
    rowWidth_ = pixels;
    MeasureAll();
}

void PanelLayout::MeasureAll() {
    // Must be emptied first: LineAppended takes the number of views as the index of the line to
    // measure.
    views_.clear();
    totalRows_ = 0;
    for (std::size_t i = 0; i < lines_.Count(); ++i) LineAppended();
}

// rowStarts holds the starts of the second and later rows, so a line that fits has none. A plain
// line's cells serve the wrapping and are then dropped; empty view.cells tells the queries to
// reckon with charWidth alone.
PanelLayout::LineView PanelLayout::Measure(std::string_view line) const {
    LineView view;
    std::vector<text::ClusterCell> cells;
    if (IsPlain(line)) {
        view.utf16Length = line.size();
        // Rows of a plain line fit as many characters as the width holds.
        if (static_cast<int>(line.size()) * metrics_.charWidth <= rowWidth_) return view;
        cells.reserve(line.size());
        for (std::size_t i = 0; i < line.size(); ++i) {
            cells.push_back({static_cast<std::uint32_t>(i), metrics_.charWidth, line[i] == ' '});
        }
        view.rowStarts = text::WrapRows(cells, rowWidth_);
        return view;
    }
    view.utf16Length = text::utf16::Length(line);
    const std::vector<int> widths = measure_.ClusterWidths(line);
    std::size_t index = 0;
    for (std::size_t at = 0; at < line.size(); at = text::clusters::Next(line, at), ++index) {
        // Should the measure give fewer widths than there are clusters, the rest take charWidth.
        const int width = index < widths.size() ? widths[index] : metrics_.charWidth;
        cells.push_back({static_cast<std::uint32_t>(at), width, line[at] == ' '});
    }
    view.rowStarts = text::WrapRows(cells, rowWidth_);
    view.cells = std::move(cells);
    return view;
}

void PanelLayout::LineChanged(std::size_t index) {
    // The old row count must be read before the view is replaced, or totalRows_ would drift.
    const std::size_t before = RowsOf(index);
    views_[index] = Measure(lines_.Text(index));
    totalRows_ = totalRows_ - before + RowsOf(index);
}

void PanelLayout::LineAppended() {
    // The line must already be in the store, at the index the new view gets.
    views_.push_back(Measure(lines_.Text(views_.size())));
    totalRows_ += RowsOf(views_.size() - 1);
}

void PanelLayout::FrontDropped(std::size_t count) {
    const std::size_t n = std::min(count, views_.size());
    // The rows are taken off the total while their views still exist; the erase then moves the
    // later lines down to their new indexes.
    for (std::size_t i = 0; i < n; ++i) totalRows_ -= RowsOf(i);
    views_.erase(views_.begin(), views_.begin() + static_cast<std::ptrdiff_t>(n));
}

void PanelLayout::Cleared() {
    views_.clear();
    totalRows_ = 0;
}

std::size_t PanelLayout::RowsBefore(std::size_t line) const {
    std::size_t rows = 0;
    for (std::size_t i = 0; i < line; ++i) rows += RowsOf(i);
    return rows;
}

std::size_t PanelLayout::RowStart(std::size_t line, std::size_t row) const {
    return row == 0 ? 0 : views_[line].rowStarts[row - 1];
}

std::size_t PanelLayout::RowEnd(std::size_t line, std::size_t row) const {
    const auto& starts = views_[line].rowStarts;
    return row < starts.size() ? starts[row] : lines_.Text(line).size();
}

// A column where a row starts belongs to that row, not to the end of the one before. With
// rowStarts {10, 20}, column 9 is in row 0, column 10 in row 1 and column 25 in row 2.
std::size_t PanelLayout::RowOf(std::size_t line, std::size_t column) const {
    const auto& starts = views_[line].rowStarts;
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), column) -
                                    starts.begin());
}

// The first cell starting at or after column; a column inside a cluster gives the cell after it.
std::size_t PanelLayout::CellIndex(const LineView& view, std::size_t column) const {
    return static_cast<std::size_t>(
        std::lower_bound(view.cells.begin(), view.cells.end(), column,
                         [](const text::ClusterCell& c, std::size_t at) { return c.start < at; }) -
        view.cells.begin());
}

int PanelLayout::XOf(std::size_t line, std::size_t row, std::size_t column) const {
    const LineView& view = views_[line];
    const std::size_t rowStart = RowStart(line, row);
    // A column outside the row gives the x of the row's nearer edge.
    column = std::clamp(column, rowStart, RowEnd(line, row));
    if (view.cells.empty()) return static_cast<int>(column - rowStart) * metrics_.charWidth;
    int x = 0;
    for (std::size_t i = CellIndex(view, rowStart); i < CellIndex(view, column); ++i) {
        x += view.cells[i].width;
    }
    return x;
}

// The start of the cluster that covers x, with no rounding: at a charWidth of 8, x = 15 is still
// the row's second character. Left of the row gives its start, past its text its end.
std::size_t PanelLayout::ClusterAt(std::size_t line, std::size_t row, int x) const {
    const LineView& view = views_[line];
    const std::size_t begin = RowStart(line, row), end = RowEnd(line, row);
    if (x < 0) return begin;
    if (view.cells.empty()) {
        return std::min(begin + static_cast<std::size_t>(x / metrics_.charWidth), end);
    }
    int left = 0;
    for (std::size_t i = CellIndex(view, begin); i < view.cells.size(); ++i) {
        if (view.cells[i].start >= end) break;
        if (x < left + view.cells[i].width) return view.cells[i].start;
        left += view.cells[i].width;
    }
    return end;
}

std::size_t PanelLayout::CaretAt(std::size_t line, std::size_t row, int x) const {
    const LineView& view = views_[line];
    const std::size_t begin = RowStart(line, row), end = RowEnd(line, row);
    const bool lastRow = row + 1 == RowsOf(line);
    std::size_t caret = begin;
    if (view.cells.empty()) {
        // Rounds to the nearer edge between characters: at a charWidth of 8, x = 3 gives column 0
        // and x = 4 gives column 1. The measured branch does likewise with half of each cell's
        // width.
        const int column = (std::max(x, 0) + metrics_.charWidth / 2) / metrics_.charWidth;
        caret = std::min(begin + static_cast<std::size_t>(column), end);
    } else {
        int left = 0;
        caret = end;
        for (std::size_t i = CellIndex(view, begin); i < view.cells.size(); ++i) {
            const text::ClusterCell& cell = view.cells[i];
            if (cell.start >= end) break;
            if (x < left + cell.width / 2) {
                caret = cell.start;
                break;
            }
            left += cell.width;
        }
    }
    // The end of a wrapped row is also the start of the next, where RowOf would place the caret.
    // Stepping back one whole cluster keeps it in the row that was asked for.
    if (!lastRow && caret == end && end > begin) {
        caret = text::clusters::Previous(lines_.Text(line), end);
    }
    return caret;
}

}  // namespace panel
