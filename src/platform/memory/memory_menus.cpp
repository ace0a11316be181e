/*
 * Plays the operator's part in a popup menu: opening one records the place, runs onPopup and then
 * clicks the item named by the oldest queued choice. Both ways of opening share Open and differ
 * only in the flag they record.
 */
#include "platform/memory/memory_menus.h"

#include <utility>

#include "platform/dispatch.h"

namespace platform::memory {

MemoryMenuItem::MemoryMenuItem(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

bool MemoryMenuItem::Click() {
    if (!enabled_ || IsSeparator()) return false;
    const ui::Callback handler = onClick;
    ui::Dispatch(handler);
    return true;
}

ui::MenuItem* MemoryPopupMenu::AddItem(const std::string& name, const std::string& caption) {
    // Items are held by pointer, so the address returned here stays valid as more are added.
    items_.push_back(std::make_unique<MemoryMenuItem>(name, caption));
    return items_.back().get();
}

void MemoryPopupMenu::PopupAt(ui::Point screen) { Open(screen, false); }

void MemoryPopupMenu::OpenAsContextMenu(ui::Point screen) { Open(screen, true); }

MemoryMenuItem* MemoryPopupMenu::FindItem(const std::string& name) const {
    for (const auto& item : items_) {
        if (item->Name() == name) return item.get();
    }
    return nullptr;
}

void MemoryPopupMenu::Open(ui::Point screen, bool asContextMenu) {
    // An index, not a reference: a handler may open this menu again and make the vector
    // reallocate.
    const std::size_t index = openings_.size();
    openings_.push_back({screen, asContextMenu, {}});
    const ui::Callback popup = onPopup;
    ui::Dispatch(popup);
    // Checked after onPopup, so that handler can still queue a choice or disable items. A choice
    // is used up even if its item is missing or refuses the click, and chosen then stays empty.
    if (choices_.empty()) return;
    const std::string choice = choices_.front();
    choices_.pop_front();
    MemoryMenuItem* item = FindItem(choice);
    if (item != nullptr && item->Click()) openings_[index].chosen = choice;
}

}  // namespace platform::memory
