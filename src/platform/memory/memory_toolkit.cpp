/*
 * Makes and owns the controls, popup menus and timers, and drives them without a real message
 * loop. One pass runs queued work and then the timers that are due. ProcessMessages makes a single
 * pass, while AdvanceTime and Run repeat passes and move the FakeClock in between, until the time
 * is used up, nothing is left to do or terminated_ is set. Callbacks may post work, create timers
 * or close the main form in the middle of a pass, and the loops are written to allow for that.
 */
#include "platform/memory/memory_toolkit.h"

#include <utility>

#include "platform/dispatch.h"
#include "platform/platform.h"

namespace platform::memory {

MemoryToolkit::MemoryToolkit(FakeClock* clock) : clock_(clock) {}

MemoryToolkit::~MemoryToolkit() = default;

template <class T, class... Args>
T* MemoryToolkit::Add(Args&&... args) {
    // Each control's constructor must take the toolkit first and the handle last, since both are
    // supplied here. Handles count up in order of creation.
    auto widget = std::make_unique<T>(*this, std::forward<Args>(args)..., nextHandle_++);
    T* raw = widget.get();
    widgets_.push_back(std::move(widget));
    return raw;
}

MemoryWidget* MemoryToolkit::ParentOf(ui::Container* parent) const {
    auto* widget = dynamic_cast<MemoryWidget*>(parent);
    // A null parent ends up here too, as the cast of null is null.
    if (widget == nullptr) throw std::logic_error("parent is not a control of this toolkit");
    return widget;
}

ui::Form* MemoryToolkit::CreateForm(const ui::ControlSpec& spec) {
    MemoryForm* form = Add<MemoryForm>(spec);
    // The first form made is the main one, and its closing is what ends the loops.
    if (mainForm_ == nullptr) mainForm_ = form;
    return form;
}

ui::PageControl* MemoryToolkit::CreatePageControl(ui::Container* parent,
                                                  const ui::ControlSpec& spec) {
    return Add<MemoryPageControl>(ParentOf(parent), spec, WidgetKind::kPageControl);
}

MemoryContainer* MemoryToolkit::CreatePage(MemoryPageControl* owner, const ui::ControlSpec& spec) {
    return Add<MemoryContainer>(static_cast<MemoryWidget*>(owner), spec, WidgetKind::kPage);
}

ui::Container* MemoryToolkit::CreateGroupBox(ui::Container* parent, const ui::ControlSpec& spec) {
    return Add<MemoryContainer>(ParentOf(parent), spec, WidgetKind::kGroupBox);
}

ui::Label* MemoryToolkit::CreateLabel(ui::Container* parent, const ui::ControlSpec& spec) {
    return Add<MemoryLabel>(ParentOf(parent), spec);
}

ui::Button* MemoryToolkit::CreateButton(ui::Container* parent, const ui::ControlSpec& spec) {
    return Add<MemoryButton>(ParentOf(parent), spec);
}

ui::CheckBox* MemoryToolkit::CreateCheckBox(ui::Container* parent, const ui::ControlSpec& spec) {
    return Add<MemoryCheckBox>(ParentOf(parent), spec, WidgetKind::kCheckBox);
}

ui::Edit* MemoryToolkit::CreateEdit(ui::Container* parent, const ui::ControlSpec& spec) {
    return Add<MemoryEdit>(ParentOf(parent), spec);
}

ui::Memo* MemoryToolkit::CreateMemo(ui::Container* parent, const ui::ControlSpec& spec) {
    return Add<MemoryMemo>(ParentOf(parent), spec, WidgetKind::kMemo);
}

ui::ListView* MemoryToolkit::CreateListView(ui::Container* parent, const ui::ControlSpec& spec,
                                            const std::vector<ui::ListColumn>& columns) {
    return Add<MemoryListView>(ParentOf(parent), spec, columns);
}

ui::Control* MemoryToolkit::CreateCallLegend(ui::Container* parent, const ui::ControlSpec& spec) {
    return Add<MemoryLabel>(ParentOf(parent), spec);
}

ui::StatusBar* MemoryToolkit::CreateStatusBar(ui::Form* form, const ui::ControlSpec& spec,
                                              const std::vector<int>& partWidths) {
    return Add<MemoryStatusBar>(ParentOf(form), spec, partWidths);
}

ui::PopupMenu* MemoryToolkit::CreatePopupMenu(const std::string& name) {
    popups_.push_back(std::make_unique<MemoryPopupMenu>(name));
    return popups_.back().get();
}

ui::Timer* MemoryToolkit::CreateTimer(const std::string& name, std::uint32_t intervalMs) {
    timers_.push_back(std::make_unique<MemoryTimer>(*this, name, intervalMs));
    return timers_.back().get();
}

std::optional<std::string> MemoryToolkit::OpenFileDialog(const ui::FileDialogOptions& options) {
    // The request is recorded even when no answer is queued. A queued nullopt also counts as a
    // cancelled dialog, which lets a test place a cancel between two paths.
    fileDialogs_.push_back(options);
    if (fileAnswers_.empty()) return std::nullopt;
    std::optional<std::string> answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
}

void MemoryToolkit::ShowMessage(const std::string& text, const std::string& caption,
                                ui::MessageIcon icon) {
    messages_.push_back({text, caption, icon});
}

MemoryWidget* MemoryToolkit::FindWidget(const std::string& name) const {
    // With duplicate names the control made first is found.
    for (const auto& widget : widgets_) {
        if (widget->Name() == name) return widget.get();
    }
    return nullptr;
}

MemoryMenuItem& MemoryToolkit::Item(const std::string& name) const {
    // The main menu is searched before the popup menus, so it wins when both have an item of this
    // name.
    if (mainForm_ != nullptr) {
        for (const auto& item : mainForm_->MenuItems()) {
            if (item->Name() == name) return *item;
        }
    }
    for (const auto& popup : popups_) {
        if (MemoryMenuItem* item = popup->FindItem(name)) return *item;
    }
    throw std::logic_error("no menu item named " + name);
}

MemoryPopupMenu& MemoryToolkit::Popup(const std::string& name) const {
    for (const auto& popup : popups_) {
        if (popup->Name() == name) return *popup;
    }
    throw std::logic_error("no popup menu named " + name);
}

MemoryTimer& MemoryToolkit::GetTimer(const std::string& name) const {
    for (const auto& timer : timers_) {
        if (timer->Name() == name) return *timer;
    }
    throw std::logic_error("no timer named " + name);
}

std::uint32_t MemoryToolkit::Now() const {
    // The toolkit's own clock goes before the process-wide one. With neither, time stands at 0.
    if (clock_ != nullptr) return clock_->TickCount();
    return Current().clock != nullptr ? Current().clock->TickCount() : 0;
}

FakeClock* MemoryToolkit::TestClock() const {
    return clock_ != nullptr ? clock_ : dynamic_cast<FakeClock*>(Current().clock);
}

FakeClock& MemoryToolkit::RequireTestClock() const {
    FakeClock* clock = TestClock();
    if (clock == nullptr) throw std::logic_error("the memory toolkit has no FakeClock");
    return *clock;
}

void MemoryToolkit::FormClosed(MemoryForm* form) {
    // Closing any other form leaves the loops running.
    if (form == mainForm_) terminated_ = true;
}

bool MemoryToolkit::RunQueuedWork() {
    // Only what was queued before this call: work that queues more does not starve
    // the timers.
    std::size_t count = queue_.size();
    const bool any = count > 0;
    // If A and B are queued and A posts C, this call runs A and B and leaves C for the next. The
    // check for an empty queue is needed because a callback may itself run a pass and drain it.
    while (count-- > 0 && !queue_.empty()) {
        // Taken off the queue before it runs, so a nested pass does not run it a second time.
        ui::Callback work = std::move(queue_.front());
        queue_.pop_front();
        ui::Dispatch(work);
    }
    return any;
}

bool MemoryToolkit::FireDueTimers() {
    bool any = false;
    // Read once, so a handler that moves the clock does not make later timers due in this pass.
    // Missed intervals are not made up: a 100 ms timer due at 100 and reached at 350 fires once
    // and is next due at 450.
    const std::uint32_t now = Now();
    // By index: a handler may create timers.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i]->Due(now)) {
            any = true;
            timers_[i]->Fire();
        }
    }
    return any;
}

// Compares waiting times instead of due times, which keeps the order right across the counter's
// wrap. At 1000, timers due at 1200 and 1050 give 1050, and an overdue timer gives 1000 itself.
std::optional<std::uint32_t> MemoryToolkit::NextDue() const {
    const std::uint32_t now = Now();
    std::optional<std::uint32_t> best;
    for (const auto& timer : timers_) {
        if (!timer->Enabled() || timer->Interval() == 0) continue;
        const std::uint32_t wait =
            timer->Due(now) ? 0 : static_cast<std::uint32_t>(timer->DueAt() - now);
        if (!best || wait < *best) best = wait;
    }
    if (best) return now + *best;
    return std::nullopt;
}

void MemoryToolkit::ProcessMessages() {
    RunQueuedWork();
    FireDueTimers();
}

// Moves in steps so that handlers see the time they were due. Advancing 250 ms from 0 with a 100
// ms timer started at 0 fires it at 100 and 200 and leaves the clock at 250. A timer due exactly
// at the end still fires, because the pass comes before the check of the elapsed time.
void MemoryToolkit::AdvanceTime(std::uint32_t milliseconds) {
    FakeClock& clock = RequireTestClock();
    const std::uint32_t start = clock.TickCount();
    const std::uint32_t end = start + milliseconds;
    while (!terminated_) {
        RunQueuedWork();
        FireDueTimers();
        // Leaves before the clock moves again, so it keeps the time at which the main form closed.
        if (terminated_) break;
        const std::uint32_t elapsed = clock.TickCount() - start;
        if (elapsed >= milliseconds) break;  // a handler may have slept past the end
        const std::optional<std::uint32_t> next = NextDue();
        if (next && static_cast<std::uint32_t>(*next - start) <= milliseconds) {
            clock.Set(*next);
        } else {
            clock.Set(end);
        }
    }
}

void MemoryToolkit::Run() {
    ++runCount_;
    const std::uint32_t start = Now();
    while (!terminated_) {
        const bool worked = RunQueuedWork();
        const bool fired = FireDueTimers();
        // A pass that did something may have queued more, so the clock moves only after an idle
        // pass.
        if (worked || fired) continue;
        FakeClock* clock = TestClock();
        // A clock that is not a FakeClock cannot be moved from here, so being idle ends the run.
        if (clock == nullptr) break;
        const std::optional<std::uint32_t> next = NextDue();
        // The budget counts from the start of the run, not from the last step. With 500 and a 200
        // ms timer started at the same moment, it fires at 200 and 400. The next is due at 600, so
        // Run returns with the clock still at 400.
        if (!next || static_cast<std::uint32_t>(*next - start) > runBudget_) break;
        clock->Set(*next);
    }
}

}  // namespace platform::memory
