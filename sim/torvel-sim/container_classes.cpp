// TPanel, TTBDock, TTBToolWindow and TGroupBox: plain containers that paint a frame in
// their class's manner and their window text as a caption.
#include <windows.h>

#include <string>

#include "control_classes.h"
#include "ui_font.h"
#include "windowing.h"

namespace torvel_sim {

namespace {

enum class Look { kPanel, kDock, kToolWindow, kGroupBox };

constexpr int kToolWindowCaption = 18;

void PaintCaption(HDC dc, RECT area, const std::wstring& text, HFONT font, COLORREF color,
                  UINT format) {
    if (text.empty()) return;
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              format | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void Paint(HWND window, Look look) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT r;
    GetClientRect(window, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    const std::wstring text = TextOf(window);
    switch (look) {
        case Look::kPanel: {
            DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
            RECT t = r;
            t.left += 8;
            t.right -= 8;
            PaintCaption(dc, t, text, UiFont(), GetSysColor(COLOR_BTNTEXT), DT_LEFT | DT_VCENTER);
            break;
        }
        case Look::kDock:
            DrawEdge(dc, &r, EDGE_ETCHED, BF_BOTTOM);
            break;
        case Look::kToolWindow: {
            DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
            RECT bar{r.left + 2, r.top + 2, r.right - 2, r.top + 2 + kToolWindowCaption};
            FillRect(dc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
            bar.left += 6;
            PaintCaption(dc, bar, text, UiBoldFont(), GetSysColor(COLOR_CAPTIONTEXT),
                         DT_LEFT | DT_VCENTER);
            break;
        }
        case Look::kGroupBox: {
            RECT frame = r;
            frame.top += 7;
            DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
            if (!text.empty()) {
                HGDIOBJ old = SelectObject(dc, UiFont());
                SIZE size{};
                GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
                SelectObject(dc, old);
                RECT t{r.left + 8, r.top, r.left + 12 + size.cx, r.top + 15};
                FillRect(dc, &t, GetSysColorBrush(COLOR_BTNFACE));
                t.left += 2;
                PaintCaption(dc, t, text, UiFont(), GetSysColor(COLOR_BTNTEXT), DT_LEFT | DT_TOP);
            }
            break;
        }
    }
    EndPaint(window, &ps);
}

template <Look look>
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window, look);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETTEXT: {
            LRESULT result = DefWindowProcW(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, FALSE);
            return result;
        }
        case WM_CTLCOLORSTATIC:
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_COMMAND:  // notifications of the edits inside: nothing to do
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

template <Look look>
bool RegisterContainer(HINSTANCE instance, const wchar_t* name) {
    return sim_common::RegisterChildClass(instance, name, ContainerProc<look>);
}

}  // namespace

bool RegisterContainerClasses(HINSTANCE instance) {
    return RegisterContainer<Look::kPanel>(instance, cls::kPanel) &&
           RegisterContainer<Look::kDock>(instance, cls::kDock) &&
           RegisterContainer<Look::kToolWindow>(instance, cls::kToolWindow) &&
           RegisterContainer<Look::kGroupBox>(instance, cls::kGroupBox);
}

HWND CreateChild(const wchar_t* className, HWND parent, int x, int y, int width, int height,
                 const wchar_t* text, DWORD style, DWORD exStyle) {
    HWND child = CreateWindowExW(
        exStyle, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | style,
        x, y, width, height, parent, nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    return WithUiFont(child);
}

}  // namespace torvel_sim
