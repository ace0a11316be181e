// The copy items of the receive panel's popup menu: each writes SelectedWord into one
// field of the logger.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

struct CopyMenuItem {
    const char* name;  // the item's name in the window's description
    std::function<void(const std::string&)> writer;
};

// In the menu's order; "Receiving enabled" and the separator are not copy items.
const std::vector<CopyMenuItem>& CopyMenuItems();

}  // namespace app
