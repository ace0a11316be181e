#include "logger/logger_commands.h"

#include <utility>

#include "logger/logger_walk.h"
#include "platform/platform.h"

namespace logger {

namespace {

std::function<void()>& AfterSave() {
    static std::function<void()> step;
    return step;
}

std::function<bool()>& RigControlWanted() {
    static std::function<bool()> wanted;
    return wanted;
}

bool OmniRigTicked() { return RigControlWanted() && RigControlWanted()(); }

// Posts the command of the item at itemPosition in the rig submenu: the second menu-bar
// entry, its first item's submenu, and that one's eighth item's submenu.
void PostRigMenuCommand(int itemPosition) {
    auto& windows = platform::Windows();
    const platform::WindowHandle window = windows.FindWindowA(kNewQsoClass, nullptr);
    platform::MenuHandle menu = windows.GetMenu(window);
    menu = windows.GetSubMenu(menu, 1);
    menu = windows.GetSubMenu(menu, 0);
    menu = windows.GetSubMenu(menu, 7);
    const unsigned id = windows.GetMenuItemID(menu, itemPosition);
    // High word 0: the command comes from a menu.
    windows.PostMessageA(window, platform::msg::kCommand, id & 0xFFFFu, 0);
}

}  // namespace

SaveOutcome SaveLoggerQso() {
    const platform::WindowHandle window = NewQsoWindow();
    if (window == 0) return SaveOutcome::kNoWindow;
    const platform::WindowHandle panel = FindChild(window, 0, kPanelClass);
    const platform::WindowHandle toolbar = FindChild(window, panel, "TToolBar");
    // A press and release at the toolbar's top-left corner, where its first button lies;
    // once one message is not taken, the rest are not sent.
    const bool down =
        SendToLogger(toolbar, platform::msg::kTbButtonCount, 0, 0) &&
        SendToLogger(toolbar, platform::msg::kLButtonDown, platform::msg::kMkLButton, 0);
    if (!down) return SaveOutcome::kNotPressed;
    if (!SendToLogger(toolbar, platform::msg::kLButtonUp, platform::msg::kMkLButton, 0)) {
        return SaveOutcome::kNoAnswer;
    }
    if (AfterSave()) AfterSave()();
    return SaveOutcome::kSaved;
}

void SetAfterLoggerSave(std::function<void()> step) { AfterSave() = std::move(step); }

void SetRigControlWanted(std::function<bool()> wanted) { RigControlWanted() = std::move(wanted); }

void LoggerRigMenuOn() {
    if (!OmniRigTicked()) return;
    PostRigMenuCommand(2);
}

void LoggerRigMenuOff() {
    if (!OmniRigTicked()) return;
    PostRigMenuCommand(1);
}

}  // namespace logger
