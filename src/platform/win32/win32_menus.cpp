#include "platform/win32/win32_menus.h"

#include <stdexcept>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

Win32MenuItem::Win32MenuItem(Win32Toolkit& toolkit, HMENU menu, UINT id, std::string name,
                             std::string caption, HWND menuBarOwner)
    : toolkit_(toolkit),
      menu_(menu),
      id_(id),
      name_(std::move(name)),
      caption_(std::move(caption)),
      menuBarOwner_(menuBarOwner) {
    const bool separator = caption_ == "-";
    const std::wstring text = Utf8ToUtf16(caption_);
    if (!AppendMenuW(menu_, separator ? MF_SEPARATOR : MF_STRING, id_,
                     separator ? nullptr : text.c_str())) {
        throw std::runtime_error("Cannot add the menu item " + name_);
    }
    toolkit_.RegisterMenuItem(id_, this);
}

void Win32MenuItem::SetEnabled(bool enabled) {
    if (Enabled() == enabled) return;  // the ticks set it again and again; no redraw then
    EnableMenuItem(menu_, id_, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    if (menuBarOwner_ != nullptr) DrawMenuBar(menuBarOwner_);
}

bool Win32MenuItem::Enabled() const {
    const UINT state = GetMenuState(menu_, id_, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void Win32MenuItem::SetChecked(bool checked) {
    CheckMenuItem(menu_, id_, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    if (menuBarOwner_ != nullptr) DrawMenuBar(menuBarOwner_);
}

bool Win32MenuItem::Checked() const {
    const UINT state = GetMenuState(menu_, id_, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void Win32MenuItem::Chosen() {
    if (Enabled()) toolkit_.Fire(onClick);
}

Win32PopupMenu::Win32PopupMenu(Win32Toolkit& toolkit, std::string name)
    : toolkit_(toolkit), name_(std::move(name)), menu_(CreatePopupMenu()) {
    if (menu_ == nullptr) throw std::runtime_error("Cannot create the popup menu " + name_);
}

Win32PopupMenu::~Win32PopupMenu() { DestroyMenu(menu_); }

ui::MenuItem* Win32PopupMenu::AddItem(const std::string& name, const std::string& caption) {
    items_.push_back(std::make_unique<Win32MenuItem>(toolkit_, menu_, toolkit_.NextId(), name,
                                                     caption, nullptr));
    return items_.back().get();
}

void Win32PopupMenu::PopupAt(ui::Point screen) {
    const unsigned dpi = toolkit_.ScreenDpi();
    Track({Scale(screen.x, dpi), Scale(screen.y, dpi)});
}

void Win32PopupMenu::Track(POINT screenPixels) {
    toolkit_.Fire(onPopup);
    HWND owner = toolkit_.OwnerWindow();
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
        menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
        screenPixels.x, screenPixels.y, owner, nullptr));
    if (chosen == 0) return;
    if (Win32MenuItem* item = toolkit_.MenuItemOf(chosen)) item->Chosen();
}

}  // namespace platform::win32
