/*
 * Keeps the rows and one selected index, which is -1 when nothing is selected. Clicks and
 * shrinking rows both go through Select, the one place that changes the index and fires onSelect.
 */
#include "platform/memory/memory_list_view.h"

#include <utility>

#include "platform/dispatch.h"

namespace platform::memory {

MemoryListView::MemoryListView(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
                               std::vector<ui::ListColumn> columns, WindowHandle handle)
    : MemoryControl(toolkit, parent, std::move(spec), WidgetKind::kListView, handle),
      columns_(std::move(columns)) {}

void MemoryListView::SetRows(const std::vector<std::vector<std::string>>& rows) {
    rows_ = rows;
    // As a real list view: the selection goes with a row that goes.
    if (selected_ >= RowCount()) Select(-1);
}

std::string MemoryListView::Cell(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0) return {};
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    // A row may have fewer cells than there are columns; the absent ones read as empty.
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                           : std::string();
}

void MemoryListView::Select(int row) {
    const int wanted = row >= 0 && row < RowCount() ? row : -1;
    if (wanted == selected_) return;
    selected_ = wanted;
    // Copied, as the handler may replace onSelect while it runs.
    const ui::Callback handler = onSelect;
    ui::Dispatch(handler);
}

bool MemoryListView::Click(int row) {
    if (!Usable()) return false;
    Select(row);
    return true;
}

}  // namespace platform::memory
