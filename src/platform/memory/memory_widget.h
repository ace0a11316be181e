// State every in-memory control shares: its description, its parent, whether it is
// enabled, and a window handle that stands in for a real one.
#pragma once

#include <string>

#include "platform/ui.h"

namespace platform::memory {

class MemoryToolkit;

enum class WidgetKind {
    kForm,
    kPageControl,
    kPage,
    kGroupBox,
    kLabel,
    kButton,
    kCheckBox,
    kEdit,
    kMemo,
    kListView,
    kStatusBar
};

class MemoryWidget {
  public:
    MemoryWidget(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
                 WidgetKind kind, WindowHandle handle);
    virtual ~MemoryWidget() = default;
    MemoryWidget(const MemoryWidget&) = delete;
    MemoryWidget& operator=(const MemoryWidget&) = delete;

    const std::string& Name() const { return spec_.name; }
    WidgetKind Kind() const { return kind_; }
    // The description the control was made from (place, caption, hint, anchors, font).
    const ui::ControlSpec& Spec() const { return spec_; }
    const ui::Rect& Place() const { return spec_.place; }
    const std::string& Hint() const { return spec_.hint; }
    unsigned Anchors() const { return spec_.anchors; }
    const ui::Font& Font() const { return spec_.font; }
    MemoryWidget* Parent() const { return parent_; }

    // Enabled itself and every container above it: what an operator could click.
    bool Usable() const;

  protected:
    MemoryToolkit& toolkit_;
    bool enabled_ = true;
    WindowHandle handle_;

  private:
    MemoryWidget* parent_;
    ui::ControlSpec spec_;
    WidgetKind kind_;
};

// Implements the members every ui::Control has on top of MemoryWidget.
template <class Interface>
class MemoryControl : public Interface, public MemoryWidget {
  public:
    using MemoryWidget::MemoryWidget;
    WindowHandle Handle() const override { return handle_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
};

}  // namespace platform::memory
