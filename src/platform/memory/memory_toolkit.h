// The in-memory widget toolkit for native tests. It records the state of every control,
// lets a test find a control by its name and act on it, answers file dialogs from a
// script, records message boxes, and runs timers on a clock the test moves.
//
// Time: the toolkit reads the clock given at construction, else the process-wide one
// (platform::Ticks()) when set. AdvanceTime and the run budget need a FakeClock.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/memory/fake_clock.h"
#include "platform/memory/memory_controls.h"
#include "platform/memory/memory_list_view.h"
#include "platform/memory/memory_memo.h"
#include "platform/memory/memory_menus.h"
#include "platform/memory/memory_status_bar.h"
#include "platform/memory/memory_timer.h"
#include "platform/memory/memory_widget.h"
#include "platform/ui.h"

namespace platform::memory {

class MemoryToolkit : public ui::Toolkit {
  public:
    struct ShownMessage {
        std::string text;
        std::string caption;
        ui::MessageIcon icon;
    };

    explicit MemoryToolkit(FakeClock* clock = nullptr);
    ~MemoryToolkit() override;

    ui::Form* CreateForm(const ui::ControlSpec& spec) override;
    ui::PageControl* CreatePageControl(ui::Container* parent, const ui::ControlSpec& spec) override;
    ui::Container* CreateGroupBox(ui::Container* parent, const ui::ControlSpec& spec) override;
    ui::Label* CreateLabel(ui::Container* parent, const ui::ControlSpec& spec) override;
    ui::Button* CreateButton(ui::Container* parent, const ui::ControlSpec& spec) override;
    ui::CheckBox* CreateCheckBox(ui::Container* parent, const ui::ControlSpec& spec) override;
    ui::Edit* CreateEdit(ui::Container* parent, const ui::ControlSpec& spec) override;
    ui::Memo* CreateMemo(ui::Container* parent, const ui::ControlSpec& spec) override;
    ui::ListView* CreateListView(ui::Container* parent, const ui::ControlSpec& spec,
                                 const std::vector<ui::ListColumn>& columns) override;
    // A label whose caption is the legend's words.
    ui::Control* CreateCallLegend(ui::Container* parent, const ui::ControlSpec& spec) override;
    ui::StatusBar* CreateStatusBar(ui::Form* form, const ui::ControlSpec& spec,
                                   const std::vector<int>& partWidths) override;
    ui::PopupMenu* CreatePopupMenu(const std::string& name) override;
    // A new timer is off.
    ui::Timer* CreateTimer(const std::string& name, std::uint32_t intervalMs) override;

    // The next queued answer; with none left the dialog is "cancelled".
    std::optional<std::string> OpenFileDialog(const ui::FileDialogOptions& options) override;
    void ShowMessage(const std::string& text, const std::string& caption,
                     ui::MessageIcon icon) override;
    ui::Point CursorPos() override { return cursor_; }

    // Runs the work queued so far, then every timer that is due.
    void ProcessMessages() override;
    // Runs queued work and due timers until the main form closes; when nothing is left
    // to do it moves the clock on to the next due timer, within the run budget (0 by
    // default: Run returns as soon as it is idle).
    void Run() override;
    bool Terminated() const override { return terminated_; }

    // --- for tests ---
    MemoryWidget* FindWidget(const std::string& name) const;
    // Every control, in the order they were made.
    const std::vector<std::unique_ptr<MemoryWidget>>& Widgets() const { return widgets_; }
    // The control of that name and kind; throws std::logic_error when there is none.
    template <class T>
    T& Get(const std::string& name) const {
        auto* widget = dynamic_cast<T*>(FindWidget(name));
        if (widget == nullptr) throw std::logic_error("no control named " + name);
        return *widget;
    }
    // An item of the main menu or of a popup menu; throws std::logic_error when missing.
    MemoryMenuItem& Item(const std::string& name) const;
    MemoryPopupMenu& Popup(const std::string& name) const;
    MemoryTimer& GetTimer(const std::string& name) const;
    MemoryForm* MainForm() const { return mainForm_; }
    const std::vector<std::unique_ptr<MemoryTimer>>& Timers() const { return timers_; }

    void QueueOpenFileAnswer(std::optional<std::string> path) { fileAnswers_.push_back(path); }
    const std::vector<ui::FileDialogOptions>& OpenFileDialogs() const { return fileDialogs_; }
    const std::vector<ShownMessage>& Messages() const { return messages_; }
    void MoveCursor(ui::Point screen) { cursor_ = screen; }

    // Work that runs at the next ProcessMessages or in Run, as a posted message would.
    void Post(ui::Callback work) { queue_.push_back(std::move(work)); }
    std::size_t PendingWork() const { return queue_.size(); }
    // Moves the FakeClock forward by milliseconds, stopping at each due timer to fire it
    // and run queued work; stops early once the main form has closed.
    void AdvanceTime(std::uint32_t milliseconds);
    void SetRunBudget(std::uint32_t milliseconds) { runBudget_ = milliseconds; }
    // As a WM_QUIT from outside: the loop is asked to end.
    void RequestQuit() { terminated_ = true; }
    int RunCount() const { return runCount_; }

    std::uint32_t Now() const;
    // Used by the page control for its pages.
    MemoryContainer* CreatePage(MemoryPageControl* owner, const ui::ControlSpec& spec);
    // Called by the main form when it closes.
    void FormClosed(MemoryForm* form);

  private:
    template <class T, class... Args>
    T* Add(Args&&... args);
    MemoryWidget* ParentOf(ui::Container* parent) const;
    FakeClock* TestClock() const;
    FakeClock& RequireTestClock() const;
    bool RunQueuedWork();
    bool FireDueTimers();
    std::optional<std::uint32_t> NextDue() const;

    FakeClock* clock_;
    WindowHandle nextHandle_ = 0x7A000001;
    std::vector<std::unique_ptr<MemoryWidget>> widgets_;
    std::vector<std::unique_ptr<MemoryPopupMenu>> popups_;
    std::vector<std::unique_ptr<MemoryTimer>> timers_;
    MemoryForm* mainForm_ = nullptr;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::vector<ui::FileDialogOptions> fileDialogs_;
    std::vector<ShownMessage> messages_;
    ui::Point cursor_;
    std::deque<ui::Callback> queue_;
    std::uint32_t runBudget_ = 0;
    bool terminated_ = false;
    int runCount_ = 0;
};

}  // namespace platform::memory
