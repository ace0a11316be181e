// Time from starting FldigiTorvel.exe to its main window being visible, in a fresh folder
// each run; prints every run and the median. The baseline is the same for a program that
// shows one plain window (torvel-sim's stand-in would do more; a minimal Win32 program
// is built into this file: run with --plain-window).
//   win_startup [--runs N]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kTitle[] = L"Fldigi-->Torvel v1.1.3.3";
constexpr wchar_t kPlainTitle[] = L"plain window";

std::wstring SelfPath() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return self;
}

std::wstring Folder(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }

struct Found {
    DWORD pid;
    const wchar_t* title;
    HWND window;
};

// Returning FALSE ends the EnumWindows walk at the first hit. The pid keeps out a same-titled
// window of another process, and the visibility test keeps out a window that is created but not
// yet shown.
BOOL CALLBACK Match(HWND window, LPARAM param) {
    auto* f = reinterpret_cast<Found*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    if (pid == f->pid && IsWindowVisible(window) && lstrcmpW(text, f->title) == 0) {
        f->window = window;
        return FALSE;
    }
    return TRUE;
}

// Milliseconds until the process shows the window, or -1.
double TimeToWindow(const std::wstring& exe, const std::wstring& args, const std::wstring& dir,
                    const wchar_t* title) {
    // Quoted because the path may hold spaces, and kept in a string of its own because
    // CreateProcessW needs a buffer it may write to.
    std::wstring command = L"\"" + exe + L"\" " + args;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    LARGE_INTEGER frequency, t0, t1;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&t0);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(),
                        &startup, &info)) {
        return -1;
    }
    Found found{info.dwProcessId, title, nullptr};
    // Looks up to 30,000 times with a 1 ms sleep between, so it gives up after 30 seconds or more.
    // No sleep follows the hit, as that would add to the time.
    for (int i = 0; i < 30000 && !found.window; ++i) {
        EnumWindows(Match, reinterpret_cast<LPARAM>(&found));
        if (!found.window) Sleep(1);
    }
    // Read before the closing, so the shutdown is not in the figure.
    QueryPerformanceCounter(&t1);
    if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
    // The process should be gone before the next start, or it would run alongside and weigh on
    // that timing; one that has not ended 10 seconds after WM_CLOSE is ended by force.
    if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(info.hProcess, 1);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    if (!found.window) return -1;
    return 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

int PlainWindow() {
    WNDCLASSW wc{};
    // WM_CLOSE from the measuring process reaches DefWindowProcW, which destroys the window; the
    // WM_DESTROY that follows posts the quit message that ends the loop below.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcW(h, m, w, l);
    };
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PlainWindow";
    RegisterClassW(&wc);
    CreateWindowW(L"PlainWindow", kPlainTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                  nullptr, nullptr, wc.hInstance, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}

// Needs at least one value. An even count gives the upper of the two middle ones: for four runs,
// entry 2 of 0 to 3.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The measuring run starts this same program again with this switch; returning here keeps
        // that child from measuring in turn.
        if (arg == "--plain-window") return PlainWindow();
        if (arg == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    }
    const std::wstring bin = Folder(SelfPath());
    std::vector<double> bridge, plain;
    for (int run = 0; run < runs; ++run) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const std::wstring dir = std::wstring(temp) + L"bridge-startup-" + std::to_wstring(run);
        CreateDirectoryW(dir.c_str(), nullptr);
        const std::wstring exe = dir + L"\\FldigiTorvel.exe";
        CopyFileW((bin + L"\\FldigiTorvel.exe").c_str(), exe.c_str(), FALSE);
        // The folder name depends on the temp path and the run number alone, so an earlier bench
        // may have left these two files here; deleting them lets each start find neither.
        DeleteFileW((dir + L"\\Config.conf").c_str());
        DeleteFileW((dir + L"\\FldigiTorvel.xml").c_str());
        bridge.push_back(TimeToWindow(exe, L"", dir, kTitle));
        plain.push_back(TimeToWindow(SelfPath(), L"--plain-window", dir, kPlainTitle));
        std::printf("run %d: bridge %.0f ms, plain window %.0f ms\n", run + 1, bridge.back(),
                    plain.back());
    }
    std::printf(
        "median time to window shown: bridge %.0f ms, plain Win32 window %.0f ms (ratio %.2f)\n",
        Median(bridge), Median(plain), Median(bridge) / Median(plain));
    return 0;
}
