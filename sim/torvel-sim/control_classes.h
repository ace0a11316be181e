// The window classes of the logging program's controls, under the names the bridge
// searches for. Containers (panels, dock, tool window, group box) paint a frame and their
// caption; the edit-like classes are the system's EDIT and COMBOBOX under new names, so
// WM_SETTEXT and WM_GETTEXT act on them directly.
#pragma once

#include <windows.h>

namespace torvel_sim {

namespace cls {
inline constexpr const wchar_t* kPanel = L"TPanel";
inline constexpr const wchar_t* kToolBar = L"TToolBar";
inline constexpr const wchar_t* kDock = L"TTBDock";
inline constexpr const wchar_t* kToolWindow = L"TTBToolWindow";
inline constexpr const wchar_t* kGroupBox = L"TGroupBox";
// EDIT under new names
inline constexpr const wchar_t* kDxEdit = L"TdxEdit";
inline constexpr const wchar_t* kDxButtonEdit = L"TdxButtonEdit";
inline constexpr const wchar_t* kDxMemo = L"TdxMemo";
inline constexpr const wchar_t* kEdit = L"TEdit";
inline constexpr const wchar_t* kDbEdit = L"TDBEdit";
// COMBOBOX under new names
inline constexpr const wchar_t* kRzComboBox = L"TRzComboBox";
inline constexpr const wchar_t* kComboBox = L"TComboBox";
inline constexpr const wchar_t* kDxLookupEdit = L"TdxLookupEdit";
}  // namespace cls

// Sent by the toolbar to its parent when its first button ("Save") is clicked.
inline constexpr UINT kSaveRequest = WM_APP + 1;

// The toolbar's first button, at the toolbar's client origin.
inline constexpr RECT kSaveButtonRect{0, 0, 72, 30};

bool RegisterContainerClasses(HINSTANCE instance);
bool RegisterToolBarClass(HINSTANCE instance);
bool RegisterEditLikeClasses(HINSTANCE instance);

// A visible child with the UI font. Children are enumerated in creation order, so the
// order of these calls is the order the bridge's walk sees.
HWND CreateChild(const wchar_t* className, HWND parent, int x, int y, int width, int height,
                 const wchar_t* text = L"", DWORD style = 0, DWORD exStyle = 0);

}  // namespace torvel_sim
