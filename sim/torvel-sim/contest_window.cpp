#include "contest_window.h"

#include "control_classes.h"
#include "windowing.h"

namespace torvel_sim {

namespace {

constexpr const wchar_t* kClassName = L"TfmContestNew";
constexpr int kClientWidth = 560;
constexpr int kClientHeight = 250;
constexpr int kHeaderHeight = 26;
constexpr int kHalf = kClientWidth / 2;
constexpr int kBodyHeight = kClientHeight - kHeaderHeight;

void LabelledField(const wchar_t* className, HWND parent, int x, int y, int width,
                   const wchar_t* label) {
    CreateChild(L"STATIC", parent, x, y, width, 15, label, SS_LEFT | SS_NOPREFIX);
    CreateChild(className, parent, x, y + 17, width, 22, L"", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
}

// b's first panel: the worked exchange inside the second group box.
void BuildWorkedSide(HWND b) {
    HWND side = CreateChild(cls::kPanel, b, 0, 0, kHalf, kBodyHeight);
    HWND sent = CreateChild(cls::kGroupBox, side, 10, 8, kHalf - 20, 80, L"Sent");
    LabelledField(cls::kDbEdit, sent, 12, 22, kHalf - 44, L"Serial number sent");
    HWND worked = CreateChild(cls::kGroupBox, side, 10, 100, kHalf - 20, 80, L"Worked");
    LabelledField(cls::kDbEdit, worked, 12, 22, kHalf - 44, L"Exchange worked");
}

// b's second panel: the heard exchange inside the dock's tool window.
void BuildHeardSide(HWND b) {
    HWND c = CreateChild(cls::kPanel, b, kHalf, 0, kClientWidth - kHalf, kBodyHeight);
    const int width = kClientWidth - kHalf;
    CreateChild(cls::kPanel, c, 0, 0, width, kHeaderHeight, L"Heard");
    HWND d = CreateChild(cls::kPanel, c, 0, kHeaderHeight, width, kBodyHeight - kHeaderHeight);
    HWND dock = CreateChild(cls::kDock, d, 2, 2, width - 4, 120);
    HWND tool = CreateChild(cls::kToolWindow, dock, 6, 6, width - 16, 100, L"Exchange");
    HWND p = CreateChild(cls::kPanel, tool, 4, 24, width - 24, 70);
    LabelledField(cls::kDxEdit, p, 10, 8, width - 46, L"Exchange heard");
}

void BuildChildren(HWND window) {
    HWND a = CreateChild(cls::kPanel, window, 0, 0, kClientWidth, kClientHeight);
    CreateChild(cls::kPanel, a, 0, 0, kClientWidth, kHeaderHeight, L"Contest exchange");
    HWND b = CreateChild(cls::kPanel, a, 0, kHeaderHeight, kClientWidth, kBodyHeight);
    BuildWorkedSide(b);
    BuildHeardSide(b);
}

LRESULT CALLBACK ContestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        BuildChildren(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

POINT PlaceBesides(HWND besides, SIZE size) {
    RECT other{};
    GetWindowRect(besides, &other);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(besides, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    if (other.bottom + 4 + size.cy <= work.bottom) return POINT{other.left, other.bottom + 4};
    if (other.right + 4 + size.cx <= work.right) return POINT{other.right + 4, other.top};
    return POINT{work.left, work.top};
}

}  // namespace

bool RegisterContestWindowClass(HINSTANCE instance) {
    return sim_common::RegisterTopLevelClass(instance, kClassName, ContestProc);
}

HWND CreateContestWindow(HINSTANCE instance, HWND besides) {
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const POINT at = PlaceBesides(besides, size);
    HWND window = CreateWindowExW(0, kClassName, L"Contest - torvel-sim", kStyle, at.x, at.y,
                                  size.cx, size.cy, nullptr, nullptr, instance, nullptr);
    if (window) ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

}  // namespace torvel_sim
