// A toolkit for tests that need no controls: every factory gives nothing, message boxes
// are swallowed; the cursor position, the closing flag and message processing are set
// by the test.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace testing_support {

// Answers every control factory with a null pointer, so code under test that builds its controls
// here gets none and must cope with that. The rest is driven through the public fields: the test
// writes cursor and terminated, and the overrides read them at the time of the call, so a change
// shows in the next query. ProcessMessages counts its calls and then runs the test's hook, which
// lets a test change state in the middle of a loop that pumps messages, for example by raising the
// closing flag. Run returns at once, so no message loop holds up the test.
class StubToolkit : public platform::ui::Toolkit {
  public:
    platform::ui::Point cursor;
    bool terminated = false;
    int processCalls = 0;
    std::function<void()> onProcessMessages;

    platform::ui::Form* CreateForm(const platform::ui::ControlSpec&) override { return nullptr; }
    platform::ui::PageControl* CreatePageControl(platform::ui::Container*,
                                                 const platform::ui::ControlSpec&) override {
        return nullptr;
    }
    platform::ui::Container* CreateGroupBox(platform::ui::Container*,
                                            const platform::ui::ControlSpec&) override {
        return nullptr;
    }
    platform::ui::Label* CreateLabel(platform::ui::Container*,
                                     const platform::ui::ControlSpec&) override {
        return nullptr;
    }
    platform::ui::Button* CreateButton(platform::ui::Container*,
                                       const platform::ui::ControlSpec&) override {
        return nullptr;
    }
    platform::ui::CheckBox* CreateCheckBox(platform::ui::Container*,
                                           const platform::ui::ControlSpec&) override {
        return nullptr;
    }
    platform::ui::Edit* CreateEdit(platform::ui::Container*,
                                   const platform::ui::ControlSpec&) override {
        return nullptr;
    }
    platform::ui::Memo* CreateMemo(platform::ui::Container*,
                                   const platform::ui::ControlSpec&) override {
        return nullptr;
    }
    platform::ui::ListView* CreateListView(platform::ui::Container*,
                                           const platform::ui::ControlSpec&,
                                           const std::vector<platform::ui::ListColumn>&) override {
        return nullptr;
    }
    platform::ui::Control* CreateCallLegend(platform::ui::Container*,
                                            const platform::ui::ControlSpec&) override {
        return nullptr;
    }
    platform::ui::StatusBar* CreateStatusBar(platform::ui::Form*, const platform::ui::ControlSpec&,
                                             const std::vector<int>&) override {
        return nullptr;
    }
    platform::ui::PopupMenu* CreatePopupMenu(const std::string&) override { return nullptr; }
    platform::ui::Timer* CreateTimer(const std::string&, std::uint32_t) override { return nullptr; }
    std::optional<std::string> OpenFileDialog(const platform::ui::FileDialogOptions&) override {
        return std::nullopt;
    }
    void ShowMessage(const std::string&, const std::string&, platform::ui::MessageIcon) override {}
    platform::ui::Point CursorPos() override { return cursor; }
    void ProcessMessages() override {
        // Counted before the hook runs, so a hook that reads processCalls sees the number of the
        // call it is in: 1 during the first.
        ++processCalls;
        // Calling an empty std::function throws std::bad_function_call, so a test that sets no
        // hook must be kept from it.
        if (onProcessMessages) onProcessMessages();
    }
    void Run() override {}
    bool Terminated() const override { return terminated; }
};

}  // namespace testing_support
