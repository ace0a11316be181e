// The receive panel's lines as the screen shows them: each line of the store measured
// and soft-wrapped into rows of the view's width. A line of plain ASCII is measured by
// the fixed pitch alone; any other line by the measure it is given (Uniscribe with font
// fallback in the product, fixed widths in the tests), one width per cluster
// (text/clusters.h), so a wide character takes the room it is drawn in and no position
// falls inside a character. The lines of the store and of the layout are changed
// together, line by line, so a change costs what the changed line costs, however many
// lines are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "text/line_store.h"
#include "text/soft_wrap.h"

namespace panel {

struct PanelMetrics {
    int charWidth = 8;
    int lineHeight = 16;
};

// Measures the lines that are not plain ASCII.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // Pixels of each cluster of the line, in order; empty when it cannot (each cluster
    // then takes the fixed pitch).
    virtual std::vector<int> ClusterWidths(std::string_view line) const = 0;
};

class PanelLayout {
  public:
    PanelLayout(const text::LineStore& lines, const TextMeasure& measure);

    // New metrics (a new font) measure and wrap every line again; a new width wraps them
    // again.
    void SetMetrics(const PanelMetrics& metrics);
    void SetRowWidth(int pixels);
    const PanelMetrics& Metrics() const { return metrics_; }
    int RowWidth() const { return rowWidth_; }

    // The store changed: its line at index, a line appended, lines dropped, emptied.
    void LineChanged(std::size_t index);
    void LineAppended();
    void FrontDropped(std::size_t count);
    void Cleared();

    std::size_t TotalRows() const { return totalRows_; }
    std::size_t RowsOf(std::size_t line) const { return views_[line].rowStarts.size() + 1; }
    // Rows of the lines before this one: the row its first row is, counted from the top.
    std::size_t RowsBefore(std::size_t line) const;
    // Bytes of a row: [RowStart, RowEnd).
    std::size_t RowStart(std::size_t line, std::size_t row) const;
    std::size_t RowEnd(std::size_t line, std::size_t row) const;
    // The row that shows the column (a column on a row's edge belongs to the later row).
    std::size_t RowOf(std::size_t line, std::size_t column) const;
    // Pixels from the row's left edge to the column (from the row's start to its end).
    int XOf(std::size_t line, std::size_t row, std::size_t column) const;
    // The caret's column nearest to x on the row (never inside a cluster; on a row that
    // is not the line's last, before the cluster that ends it), and the column of the
    // cluster under x (the row's end when x is right of its last one).
    std::size_t CaretAt(std::size_t line, std::size_t row, int x) const;
    std::size_t ClusterAt(std::size_t line, std::size_t row, int x) const;
    // Whether the line is drawn by the fixed pitch alone (plain ASCII).
    bool Plain(std::size_t line) const { return views_[line].cells.empty(); }
    // UTF-16 units of the line.
    std::size_t Utf16Length(std::size_t line) const { return views_[line].utf16Length; }

  private:
    struct LineView {
        std::vector<std::uint32_t> rowStarts;  // of the rows after the first
        std::vector<text::ClusterCell> cells;  // of a line that is not plain ASCII
        std::size_t utf16Length = 0;
    };
    LineView Measure(std::string_view line) const;
    void MeasureAll();
    // The index of the cell that starts at or after the column.
    std::size_t CellIndex(const LineView& view, std::size_t column) const;

    const text::LineStore& lines_;
    const TextMeasure& measure_;
    std::deque<LineView> views_;
    std::size_t totalRows_ = 0;
    PanelMetrics metrics_;
    int rowWidth_ = 1;
};

}  // namespace panel
