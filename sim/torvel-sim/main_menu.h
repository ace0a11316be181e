// The new-QSO window's menu bar. Rig control is handed over and back from
// Settings > Options > Rig control > "Rig control off" / "Rig control on"; the other
// items only fill the positions in front of those and do nothing.
// Header-only so that the Windows tests can build the same menu in their own process.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace torvel_sim {

inline constexpr UINT kRigControlOffCommand = 40001;
inline constexpr UINT kRigControlOnCommand = 40002;
inline constexpr UINT kExitCommand = 40010;

namespace detail {

inline HMENU PopupOfGrayedItems(std::initializer_list<const wchar_t*> names, HMENU popup) {
    for (const wchar_t* name : names) AppendMenuW(popup, MF_STRING | MF_GRAYED, 0, name);
    return popup;
}

}  // namespace detail

// Builds a fresh menu bar; the caller owns it (SetMenu hands it to a window).
inline HMENU BuildMainMenu() {
    HMENU rig = CreatePopupMenu();
    AppendMenuW(rig, MF_STRING | MF_GRAYED, 0, L"Rig status");
    AppendMenuW(rig, MF_STRING, kRigControlOffCommand, L"Rig control off");
    AppendMenuW(rig, MF_STRING, kRigControlOnCommand, L"Rig control on");

    HMENU options =
        detail::PopupOfGrayedItems({L"Station...", L"Bands...", L"Modes...", L"Callbook...",
                                    L"Cluster...", L"Awards...", L"Colours..."},
                                   CreatePopupMenu());
    AppendMenuW(options, MF_POPUP, reinterpret_cast<UINT_PTR>(rig), L"Rig control");

    HMENU settings = CreatePopupMenu();
    AppendMenuW(settings, MF_POPUP, reinterpret_cast<UINT_PTR>(options), L"Options");
    detail::PopupOfGrayedItems({L"Log files...", L"Import ADIF..."}, settings);

    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kExitCommand, L"Exit");

    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(settings), L"&Settings");
    AppendMenuW(
        bar, MF_POPUP,
        reinterpret_cast<UINT_PTR>(detail::PopupOfGrayedItems({L"About..."}, CreatePopupMenu())),
        L"&Help");
    return bar;
}

}  // namespace torvel_sim
