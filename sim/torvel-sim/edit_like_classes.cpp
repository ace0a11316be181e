// The edit-like controls are the system's EDIT and COMBOBOX classes registered again
// under the logging program's class names (superclassing): same procedure, same extra
// bytes, new name. Text messages from other processes therefore behave exactly as on a
// plain edit or drop-down combo box.
#include <windows.h>

#include <initializer_list>
#include <string>

#include "control_classes.h"

namespace torvel_sim {

namespace {

WNDPROC g_editProc = nullptr;
WNDPROC g_comboProc = nullptr;

// A field keeps at most its limit (EM_LIMITTEXT), also of a text another program sets, as
// the logging program's fields of a fixed length do; a plain edit limits typing alone.
LRESULT CALLBACK EditLikeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT && lParam != 0) {
        const auto limit =
            static_cast<size_t>(CallWindowProcW(g_editProc, window, EM_GETLIMITTEXT, 0, 0));
        std::wstring text(reinterpret_cast<const wchar_t*>(lParam));
        if (text.size() > limit) {
            text.resize(limit);
            return CallWindowProcW(g_editProc, window, message, wParam,
                                   reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    return CallWindowProcW(g_editProc, window, message, wParam, lParam);
}

LRESULT CALLBACK ComboLikeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(g_comboProc, window, message, wParam, lParam);
}

bool Superclass(HINSTANCE instance, const wchar_t* base, const wchar_t* name, WNDPROC proc,
                WNDPROC& baseProc) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(nullptr, base, &wc)) return false;
    baseProc = wc.lpfnWndProc;
    wc.style &= ~CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

bool RegisterEditLikeClasses(HINSTANCE instance) {
    for (const wchar_t* name :
         {cls::kDxEdit, cls::kDxButtonEdit, cls::kDxMemo, cls::kEdit, cls::kDbEdit}) {
        if (!Superclass(instance, L"EDIT", name, EditLikeProc, g_editProc)) return false;
    }
    for (const wchar_t* name : {cls::kRzComboBox, cls::kComboBox, cls::kDxLookupEdit}) {
        if (!Superclass(instance, L"COMBOBOX", name, ComboLikeProc, g_comboProc)) return false;
    }
    return true;
}

}  // namespace torvel_sim
