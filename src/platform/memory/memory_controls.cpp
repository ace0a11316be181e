/*
 * Gives the in-memory controls their behaviour. An operator's action first checks that the control
 * is usable, then changes the state, then fires the event, so a handler reads the new state.
 * Setters that the program calls skip the usable check, and some of them fire events as well. A
 * form tells its toolkit when it closes.
 */
#include "platform/memory/memory_controls.h"

#include "platform/dispatch.h"
#include "platform/memory/memory_toolkit.h"

namespace platform::memory {

namespace {

void Fire(const ui::Callback& callback) {
    const ui::Callback handler = callback;  // the handler may replace the callback
    ui::Dispatch(handler);
}

}  // namespace

MemoryForm::MemoryForm(MemoryToolkit& toolkit, ui::ControlSpec spec, WindowHandle handle)
    : MemoryControl(toolkit, nullptr, std::move(spec), WidgetKind::kForm, handle),
      caption_(Spec().caption),
      bounds_(Spec().place) {}

void MemoryForm::SetBounds(const ui::Rect& bounds) {
    // A move alone fires nothing; only a new width or height counts as a resize.
    const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
    bounds_ = bounds;
    if (resized) Fire(onResize);
}

ui::MenuItem* MemoryForm::AddMenuItem(const std::string& name, const std::string& caption) {
    // Each item is allocated on its own, so pointers handed out earlier stay valid when the vector
    // grows.
    menuItems_.push_back(std::make_unique<MemoryMenuItem>(name, caption));
    return menuItems_.back().get();
}

void MemoryForm::Show() {
    if (closed_ || visible_) return;
    if (!shown_) {
        // Set before the event, so a handler that calls Show again does not fire onShow a second
        // time.
        shown_ = true;
        Fire(onShow);
    }
    visible_ = true;
}

void MemoryForm::Close() {
    if (closed_) return;
    // Set before onClose runs, so a Close from within the handler returns at once.
    closed_ = true;
    Fire(onClose);
    visible_ = false;
    // Comes last: no member of the form is used after the toolkit has been told.
    toolkit_.FormClosed(this);
}

void MemoryForm::UserResize(int width, int height) {
    SetBounds({bounds_.left, bounds_.top, width, height});
}

ui::Container* MemoryPageControl::AddPage(const std::string& name, const std::string& caption) {
    ui::ControlSpec spec;
    spec.name = name;
    spec.caption = caption;
    MemoryContainer* page = toolkit_.CreatePage(this, spec);
    pages_.push_back(page);
    // The first page added becomes the active one; later pages leave the choice alone.
    if (active_ < 0) active_ = 0;
    return page;
}

void MemoryPageControl::SetActivePage(int index) {
    if (index >= 0 && index < static_cast<int>(pages_.size())) active_ = index;
}

MemoryLabel::MemoryLabel(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
                         WindowHandle handle)
    : MemoryControl(toolkit, parent, std::move(spec), WidgetKind::kLabel, handle),
      caption_(Spec().caption) {}

MemoryButton::MemoryButton(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
                           WindowHandle handle)
    : MemoryControl(toolkit, parent, std::move(spec), WidgetKind::kButton, handle),
      caption_(Spec().caption) {}

bool MemoryButton::Click() {
    if (!Usable()) return false;
    Fire(onClick);
    return true;
}

bool MemoryCheckBox::Click() {
    if (!Usable()) return false;
    checked_ = !checked_;
    Fire(onClick);
    return true;
}

MemoryEdit::MemoryEdit(MemoryToolkit& toolkit, MemoryWidget* parent, ui::ControlSpec spec,
                       WindowHandle handle)
    : MemoryControl(toolkit, parent, std::move(spec), WidgetKind::kEdit, handle),
      text_(Spec().caption) {}

void MemoryEdit::SetText(const std::string& text) {
    // Setting the same text again fires no onChange and keeps the mark of FocusAndSelectAll.
    if (text == text_) return;
    text_ = text;
    focusedAllSelected_ = false;
    Fire(onChange);
}

void MemoryEdit::FocusAndSelectAll() { focusedAllSelected_ = true; }

bool MemoryEdit::Type(const std::string& text) {
    if (!Usable()) return false;
    // Goes the same way as a change by the program, so typing the text already there gives true
    // without an event.
    SetText(text);
    return true;
}

bool MemoryEdit::DblClick() {
    if (!Usable()) return false;
    Fire(onDblClick);
    return true;
}

}  // namespace platform::memory
