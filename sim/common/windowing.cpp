/*
 * Registers window classes that share an arrow cursor and runs the calling thread's message loop
 * until it ends.
 */
#include "windowing.h"

namespace sim_common {

namespace {

WNDCLASSEXW ClassWithArrow(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    return wc;
}

}  // namespace

bool RegisterTopLevelClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW wc = ClassWithArrow(instance, name, procedure);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    return RegisterClassExW(&wc) != 0;
}

bool RegisterChildClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    // Without a background brush, default erasing paints nothing, so the procedure must fill the
    // window itself.
    const WNDCLASSEXW wc = ClassWithArrow(instance, name, procedure);
    return RegisterClassExW(&wc) != 0;
}

int RunMessageLoop() {
    MSG message;
    BOOL got;
    // GetMessageW gives 0 for WM_QUIT but -1 on failure, so a plain truth test would dispatch a
    // message that was never filled in.
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got < 0 ? 1 : static_cast<int>(message.wParam);
}

}  // namespace sim_common
