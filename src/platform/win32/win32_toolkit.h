// The widget toolkit on Win32: real windows and common controls, per-monitor DPI
// aware, every event to the program through platform::ui::Dispatch.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui.h"
#include "platform/win32/win32_fonts.h"

namespace platform::win32 {

class Win32Widget;
class Win32Form;
class Win32MenuItem;
class Win32PopupMenu;
class Win32Timer;

inline constexpr wchar_t kFormClass[] = L"BridgeForm";
inline constexpr wchar_t kPageClass[] = L"BridgePage";
inline constexpr wchar_t kMessageWindowClass[] = L"BridgeMessages";

class Win32Toolkit : public ui::Toolkit {
  public:
    Win32Toolkit();
    ~Win32Toolkit() override;
    Win32Toolkit(const Win32Toolkit&) = delete;
    Win32Toolkit& operator=(const Win32Toolkit&) = delete;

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
    ui::Control* CreateCallLegend(ui::Container* parent, const ui::ControlSpec& spec) override;
    ui::StatusBar* CreateStatusBar(ui::Form* form, const ui::ControlSpec& spec,
                                   const std::vector<int>& partWidths) override;
    ui::PopupMenu* CreatePopupMenu(const std::string& name) override;
    // A new timer is off.
    ui::Timer* CreateTimer(const std::string& name, std::uint32_t intervalMs) override;

    std::optional<std::string> OpenFileDialog(const ui::FileDialogOptions& options) override;
    // The same message while it is still on screen (a timer failing again and again)
    // is not stacked a second time.
    void ShowMessage(const std::string& text, const std::string& caption,
                     ui::MessageIcon icon) override;
    ui::Point CursorPos() override;

    void ProcessMessages() override;
    void Run() override;
    bool Terminated() const override { return quit_; }

    // --- used by the controls ---
    HINSTANCE Instance() const { return instance_; }
    FontCache& Fonts() { return fonts_; }
    void Register(HWND hwnd, Win32Widget* widget) { widgets_[hwnd] = widget; }
    void Unregister(HWND hwnd) { widgets_.erase(hwnd); }
    Win32Widget* WidgetOf(HWND hwnd) const;
    // Identifiers of child windows and menu items, unique in the program.
    UINT NextId() { return nextId_++; }
    void RegisterMenuItem(UINT id, Win32MenuItem* item) { menuItems_[id] = item; }
    Win32MenuItem* MenuItemOf(UINT id) const;
    HWND MessageWindow() const { return messageWindow_; }
    Win32Form* MainForm() const { return mainForm_; }
    // The window that owns menus and dialogs: the main form, or the message window.
    HWND OwnerWindow() const;
    // Screen coordinates in design pixels use the main form's DPI.
    unsigned ScreenDpi() const;
    // Keeps a control made by another control (the pages of a page control).
    void Adopt(std::unique_ptr<Win32Widget> widget);
    // Runs a program callback through Dispatch (not while the windows are destroyed).
    void Fire(const ui::Callback& callback);
    // The main form has closed: the message loop is to end.
    void RequestQuit();

  private:
    template <class T>
    T* Keep(std::unique_ptr<T> object);
    void Deliver(MSG& msg);
    void DrainQuit();
    Win32Timer* TimerOf(UINT_PTR id) const;
    static LRESULT CALLBACK MessageWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM lParam);

    HINSTANCE instance_;
    HWND messageWindow_ = nullptr;
    FontCache fonts_;
    std::vector<std::unique_ptr<Win32Widget>> controls_;
    std::vector<std::unique_ptr<Win32PopupMenu>> popups_;
    std::vector<std::unique_ptr<Win32Timer>> timers_;
    std::unordered_map<HWND, Win32Widget*> widgets_;
    std::unordered_map<UINT, Win32MenuItem*> menuItems_;
    Win32Form* mainForm_ = nullptr;
    UINT nextId_ = 1000;
    bool quit_ = false;
    bool destroying_ = false;
    struct OpenMessage {
        std::string text;
        std::string caption;
        ui::MessageIcon icon;
    };
    std::vector<OpenMessage> openMessages_;
};

}  // namespace platform::win32
