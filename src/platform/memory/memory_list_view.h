// The in-memory list view: its columns and rows, and the selection an operator makes.
#pragma once

#include <string>
#include <vector>

#include "platform/memory/memory_widget.h"
#include "platform/ui.h"

namespace platform::memory {

class MemoryListView : public MemoryControl<ui::ListView> {
  public:
    MemoryListView(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
                   std::vector<ui::ListColumn> columns, WindowHandle handle);
    void SetRows(const std::vector<std::vector<std::string>>& rows) override;
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::string Cell(int row, int column) const override;
    int Selected() const override { return selected_; }
    void Select(int row) override;

    const std::vector<ui::ListColumn>& Columns() const { return columns_; }
    // The operator clicks a row (or moves to it with the keys); false when it is disabled.
    bool Click(int row);

  private:
    std::vector<ui::ListColumn> columns_;
    std::vector<std::vector<std::string>> rows_;
    int selected_ = -1;
};

}  // namespace platform::memory
