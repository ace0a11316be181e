#include "platform/memory/memory_widget.h"

#include <utility>

namespace platform::memory {

MemoryWidget::MemoryWidget(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
                           WidgetKind kind, WindowHandle handle)
    : toolkit_(toolkit), handle_(handle), parent_(parent), spec_(std::move(spec)), kind_(kind) {}

bool MemoryWidget::Usable() const {
    for (const MemoryWidget* w = this; w != nullptr; w = w->parent_) {
        if (!w->enabled_) return false;
    }
    return true;
}

}  // namespace platform::memory
