// The in-memory status bar: the texts of its parts, and their widths as made.
#pragma once

#include <string>
#include <vector>

#include "platform/memory/memory_widget.h"
#include "platform/ui.h"

namespace platform::memory {

class MemoryStatusBar : public MemoryControl<ui::StatusBar> {
  public:
    MemoryStatusBar(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
                    std::vector<int> partWidths, WindowHandle handle);
    void SetPartText(int part, const std::string& text) override;
    std::string PartText(int part) const override;
    int PartCount() const { return static_cast<int>(texts_.size()); }
    const std::vector<int>& PartWidths() const { return partWidths_; }

  private:
    std::vector<int> partWidths_;
    std::vector<std::string> texts_;
};

}  // namespace platform::memory
