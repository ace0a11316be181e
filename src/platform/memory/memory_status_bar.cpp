/*
 * Stores one text for each part of the bar and ignores part numbers outside the range, reading
 * them as empty.
 */
#include "platform/memory/memory_status_bar.h"

#include <utility>

namespace platform::memory {

// There is one more part than there are widths: widths {100, 50} give parts 0 to 2. The count
// comes from the member, since the parameter has been moved from.
MemoryStatusBar::MemoryStatusBar(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
                                 std::vector<int> partWidths, WindowHandle handle)
    : MemoryControl(toolkit, parent, std::move(spec), WidgetKind::kStatusBar, handle),
      partWidths_(std::move(partWidths)),
      texts_(partWidths_.size() + 1) {}

void MemoryStatusBar::SetPartText(int part, const std::string& text) {
    if (part < 0 || part >= PartCount()) return;
    texts_[static_cast<std::size_t>(part)] = text;
}

std::string MemoryStatusBar::PartText(int part) const {
    if (part < 0 || part >= PartCount()) return {};
    return texts_[static_cast<std::size_t>(part)];
}

}  // namespace platform::memory
