// In-memory controls: they keep their state, and tests act on them as an operator
// would (Click, Type, DblClick...). Every event runs through platform::ui::Dispatch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/memory/memory_menus.h"
#include "platform/memory/memory_widget.h"
#include "platform/ui.h"
#include "ui_rules/access_key.h"

namespace platform::memory {

class MemoryForm : public MemoryControl<ui::Form> {
  public:
    MemoryForm(MemoryToolkit& toolkit, ui::ControlSpec spec, WindowHandle handle);

    void SetCaption(const std::string& text) override { caption_ = text; }
    std::string Caption() const { return caption_; }
    ui::Rect Bounds() const override { return bounds_; }
    void SetBounds(const ui::Rect& bounds) override;
    bool IsMinimised() const override { return minimised_; }
    ui::MenuItem* AddMenuItem(const std::string& name, const std::string& caption) override;
    void Show() override;
    void Close() override;

    // The top-level items of the menu bar, in order.
    const std::vector<std::unique_ptr<MemoryMenuItem>>& MenuItems() const { return menuItems_; }
    bool Visible() const { return visible_; }
    bool Closed() const { return closed_; }
    // The operator drags the frame: the same as SetBounds with the position kept.
    void UserResize(int width, int height);
    void SetMinimised(bool minimised) { minimised_ = minimised; }

  private:
    std::string caption_;
    ui::Rect bounds_;
    bool minimised_ = false;
    bool visible_ = false;
    bool shown_ = false;
    bool closed_ = false;
    std::vector<std::unique_ptr<MemoryMenuItem>> menuItems_;
};

// A page of a page control, or a group box: holds other controls.
class MemoryContainer : public MemoryControl<ui::Container> {
  public:
    using MemoryControl::MemoryControl;
    std::string Caption() const { return ui_rules::PlainCaption(Spec().caption); }
};

class MemoryPageControl : public MemoryControl<ui::PageControl> {
  public:
    using MemoryControl::MemoryControl;
    ui::Container* AddPage(const std::string& name, const std::string& caption) override;
    // Out of range: nothing changes.
    void SetActivePage(int index) override;
    int ActivePage() const override { return active_; }
    const std::vector<MemoryContainer*>& Pages() const { return pages_; }

  private:
    std::vector<MemoryContainer*> pages_;
    int active_ = -1;
};

class MemoryLabel : public MemoryControl<ui::Label> {
  public:
    MemoryLabel(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
                WindowHandle handle);
    void SetCaption(const std::string& text) override { caption_ = text; }
    std::string Caption() const override { return ui_rules::PlainCaption(caption_); }
    void SetFontColor(std::uint32_t bbggrr) override { color_ = bbggrr; }
    std::uint32_t FontColor() const override { return color_; }

  private:
    std::string caption_;
    std::uint32_t color_ = 0;
};

class MemoryButton : public MemoryControl<ui::Button> {
  public:
    MemoryButton(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
                 WindowHandle handle);
    void SetCaption(const std::string& text) override { caption_ = text; }
    std::string Caption() const override { return ui_rules::PlainCaption(caption_); }
    // The operator clicks it; false (and no event) when it or a container is disabled.
    bool Click();

  private:
    std::string caption_;
};

class MemoryCheckBox : public MemoryControl<ui::CheckBox> {
  public:
    using MemoryControl::MemoryControl;
    void SetChecked(bool checked) override { checked_ = checked; }
    bool Checked() const override { return checked_; }
    std::string Caption() const { return ui_rules::PlainCaption(Spec().caption); }
    // The operator clicks it: the check mark flips, then onClick runs.
    bool Click();

  private:
    bool checked_ = false;
};

class MemoryEdit : public MemoryControl<ui::Edit> {
  public:
    MemoryEdit(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
               WindowHandle handle);
    // onChange runs when the text differs from the current one.
    void SetText(const std::string& text) override;
    std::string Text() const override { return text_; }
    void SetDigitsOnly() override { digitsOnly_ = true; }
    void FocusAndSelectAll() override;
    // The operator replaces the text (by typing or pasting); false when the edit is not
    // usable.
    bool Type(const std::string& text);
    bool DblClick();
    bool DigitsOnly() const { return digitsOnly_; }
    // Whether the latest FocusAndSelectAll is still in force: the text has not changed since.
    bool FocusedWithAllSelected() const { return focusedAllSelected_; }

  private:
    std::string text_;
    bool digitsOnly_ = false;
    bool focusedAllSelected_ = false;
};

}  // namespace platform::memory
