// Menu items (of the menu bar or of a popup menu) and popup menus. A popup opens at a
// screen point, or as a control's context menu, and its chosen item's onClick has run
// when it returns.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "ui_rules/access_key.h"

namespace platform::win32 {

class Win32Toolkit;

class Win32MenuItem : public ui::MenuItem {
  public:
    // Appends the item to the menu; menuBarOwner is the form whose menu bar it is in
    // (redrawn on changes), null in a popup menu.
    Win32MenuItem(Win32Toolkit& toolkit, HMENU menu, UINT id, std::string name, std::string caption,
                  HWND menuBarOwner);
    void SetEnabled(bool enabled) override;
    bool Enabled() const override;
    void SetChecked(bool checked) override;
    bool Checked() const override;
    std::string Caption() const override { return ui_rules::PlainCaption(caption_); }

    const std::string& Name() const { return name_; }
    UINT Id() const { return id_; }
    // The operator chose it.
    void Chosen();

  private:
    Win32Toolkit& toolkit_;
    HMENU menu_;
    UINT id_;
    std::string name_;
    std::string caption_;
    HWND menuBarOwner_;
};

class Win32PopupMenu : public ui::PopupMenu {
  public:
    Win32PopupMenu(Win32Toolkit& toolkit, std::string name);
    ~Win32PopupMenu() override;
    Win32PopupMenu(const Win32PopupMenu&) = delete;
    Win32PopupMenu& operator=(const Win32PopupMenu&) = delete;

    ui::MenuItem* AddItem(const std::string& name, const std::string& caption) override;
    void PopupAt(ui::Point screen) override;

    // onPopup, then the menu at a point in screen pixels until it closes, then the
    // chosen item's onClick.
    void Track(POINT screenPixels);
    HMENU Handle() const { return menu_; }
    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<Win32MenuItem>>& Items() const { return items_; }

  private:
    Win32Toolkit& toolkit_;
    std::string name_;
    HMENU menu_;
    std::vector<std::unique_ptr<Win32MenuItem>> items_;
};

}  // namespace platform::win32
