// In-memory menu items and popup menus. A popup menu records where it opened and
// "chooses" the items a test has queued for it.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui.h"
#include "ui_rules/access_key.h"

namespace platform::memory {

class MemoryMenuItem : public ui::MenuItem {
  public:
    MemoryMenuItem(std::string name, std::string caption);
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    void SetChecked(bool checked) override { checked_ = checked; }
    bool Checked() const override { return checked_; }
    std::string Caption() const override { return ui_rules::PlainCaption(caption_); }
    // The caption as given, with its access-key mark.
    const std::string& MarkedCaption() const { return caption_; }
    const std::string& Name() const { return name_; }
    bool IsSeparator() const { return caption_ == "-"; }
    // The operator chooses it; false (and no event) when disabled or a separator.
    bool Click();

  private:
    std::string name_;
    std::string caption_;
    bool enabled_ = true;
    bool checked_ = false;
};

class MemoryPopupMenu : public ui::PopupMenu {
  public:
    struct Opening {
        ui::Point at;
        bool asContextMenu = false;
        std::string chosen;  // name of the item chosen, empty when closed without choice
    };

    explicit MemoryPopupMenu(std::string name) : name_(std::move(name)) {}
    ui::MenuItem* AddItem(const std::string& name, const std::string& caption) override;
    // onPopup, then the next queued choice (if any) is clicked.
    void PopupAt(ui::Point screen) override;

    // Opened by the control it belongs to (right click), at the given screen point.
    void OpenAsContextMenu(ui::Point screen);
    // The next opening chooses this item; with no queued choice the menu closes unused.
    void QueueChoice(const std::string& itemName) { choices_.push_back(itemName); }
    const std::vector<Opening>& Openings() const { return openings_; }
    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<MemoryMenuItem>>& Items() const { return items_; }
    MemoryMenuItem* FindItem(const std::string& name) const;

  private:
    void Open(ui::Point screen, bool asContextMenu);

    std::string name_;
    std::vector<std::unique_ptr<MemoryMenuItem>> items_;
    std::deque<std::string> choices_;
    std::vector<Opening> openings_;
};

}  // namespace platform::memory
