/*
 * Finds windows, reads and drives their controls, and polls for changes, using window enumeration
 * and messages. The searches build on each other: FindTopLevel picks a process's window,
 * Descendants lists what lies under it, and the class and caption filters work on that list.
 * WaitFor is the shared way to wait for a state that another process brings about.
 */
#include "e2e/support/windows_probe.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ui_rules/access_key.h"

namespace e2e {

bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs, DWORD stepMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (pred()) return true;
        // A last try once the time is up, so a condition that came true during the final sleep
        // still counts.
        if (GetTickCount64() >= end) return pred();
        Sleep(stepMs);
    }
}

namespace {

// The strings are borrowed from FindTopLevel's caller, which is enough because EnumWindows returns
// only after its last callback.
struct TopLevelSearch {
    DWORD processId;
    const std::wstring* className;
    const std::wstring* title;
    HWND found;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM param) {
    auto* s = reinterpret_cast<TopLevelSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // TRUE goes on to the next window and FALSE stops the search. The process is compared first,
    // so windows of other processes are never sent a message for their text.
    if (pid != s->processId) return TRUE;
    if (!s->className->empty() && _wcsicmp(ClassOf(window).c_str(), s->className->c_str()) != 0)
        return TRUE;
    if (!s->title->empty() && TextOf(window) != *s->title) return TRUE;
    s->found = window;
    return FALSE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

}  // namespace

HWND FindTopLevel(DWORD processId, const std::wstring& className, const std::wstring& title) {
    TopLevelSearch search{processId, &className, &title, nullptr};
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitTopLevel(DWORD processId, const std::wstring& className, const std::wstring& title,
                  DWORD timeoutMs) {
    HWND found = nullptr;
    // The predicate stores each result in found, so the window that ended the wait is the one
    // returned, or null after a timeout.
    WaitFor([&] { return (found = FindTopLevel(processId, className, title)) != nullptr; },
            timeoutMs);
    return found;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> out;
    // With a null parent EnumChildWindows lists the top-level windows instead.
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&out));
    return out;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Waits for the window's thread to answer, with no time limit, unlike StatusPartText. The buffer
// has one place more for the terminator, and the text is then cut to the length actually copied.
std::wstring TextOf(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

void SetTextOf(HWND window, const std::wstring& text) {
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND FindDescendant(HWND parent, const std::wstring& className, const std::wstring& caption) {
    for (HWND child : Descendants(parent)) {
        if (_wcsicmp(ClassOf(child).c_str(), className.c_str()) != 0) continue;
        // Both caption tests run on one child before the next is looked at, so the earliest child
        // that passes either test is returned.
        if (caption.empty() || TextOf(child) == caption) return child;
        // Buttons and labels are found by their captions as shown, access keys aside.
        const bool captioned = _wcsicmp(className.c_str(), L"Button") == 0 ||
                               _wcsicmp(className.c_str(), L"Static") == 0;
        if (captioned && ui_rules::PlainCaption(Utf8(TextOf(child))) == Utf8(caption)) {
            return child;
        }
    }
    return nullptr;
}

std::vector<HWND> DescendantsOfClass(HWND parent, const std::wstring& className) {
    std::vector<HWND> out;
    for (HWND child : Descendants(parent)) {
        if (_wcsicmp(ClassOf(child).c_str(), className.c_str()) == 0) out.push_back(child);
    }
    return out;
}

bool IsAbove(HWND window, HWND other) {
    // GW_HWNDPREV steps from a window to the one above it, so the walk starts at other and ends at
    // the top. A window is not above itself.
    for (HWND w = GetWindow(other, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == window) return true;
    }
    return false;
}

bool IsChecked(HWND checkBox) { return SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Returns only after the button's click has been handled.
void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

std::string ReadFileBytes(const std::wstring& path) {
    // Binary mode keeps \r\n as it is in the file. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// Reads the screen and not the window, so whatever covers the window is counted too. Each channel
// is compared by itself: a tolerance of 5 around 200 accepts 195 to 205, and 0 accepts only the
// exact colour.
int PixelsNear(HWND window, COLORREF colour, int tolerance) {
    RECT r{};
    GetWindowRect(window, &r);
    HDC screen = GetDC(nullptr);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF p = GetPixel(screen, x, y);
            if (std::abs(GetRValue(p) - GetRValue(colour)) <= tolerance &&
                std::abs(GetGValue(p) - GetGValue(colour)) <= tolerance &&
                std::abs(GetBValue(p) - GetBValue(colour)) <= tolerance) {
                ++n;
            }
        }
    }
    ReleaseDC(nullptr, screen);
    return n;
}

}  // namespace e2e
