/*
 * Starts, drives and ends the programs that run beside the bridge in a test. The Fldigi simulator
 * is steered by XML-RPC calls to its control port, while torvel-sim's fields are read and written
 * through window messages to controls found from outside. Leftover programs are found by their
 * top-level windows and their processes ended.
 */
#include "e2e/support/companions.h"

#include "e2e/support/windows_probe.h"
#include "logger/logger_walk.h"
#include "platform/platform.h"
#include "platform/win32/win32_backends.h"
#include "xmlrpc_calls.h"

namespace e2e {

// The function-local static is built on the first call alone, so every test may call this; the
// backends then last until the process ends.
void InstallWin32Backends() { static platform::win32::Win32Backends backends(false); }

FldigiSimControl::FldigiSimControl(int controlPort)
    : url_("http://127.0.0.1:" + std::to_string(controlPort) + "/RPC2") {}

std::string FldigiSimControl::Call(const std::string& method, const std::string& argument) {
    return xmlrpc::CallStringArgs(url_, method, argument, "", false);
}

// The reply's text does not matter, only whether the call failed; the flag is read straight after
// the call it belongs to.
bool FldigiSimControl::Answers() {
    xmlrpc::CallString(url_, "main.get_trx_status");
    return !xmlrpc::LastCallFailed;
}

bool FldigiSimControl::WaitAnswering(DWORD timeoutMs) {
    return WaitFor([&] { return Answers(); }, timeoutMs, 50);
}

Process StartTorvelSim(const TempDir& dir) {
    return Process(BinDir() + L"\\torvel-sim.exe", {L"--adif", TorvelSimLog(dir)});
}

std::wstring TorvelSimLog(const TempDir& dir) { return dir.File(L"torvel-log.adi"); }

HWND WaitNewQsoWindow(const Process& torvel) {
    return WaitTopLevel(torvel.Id(), L"TfmEditNewQso", L"", 10000);
}

// The text comes back as ANSI bytes, not UTF-8. A missing control gives an empty string, just as
// an empty field does.
std::string TorvelField(const char* className, int position) {
    const platform::WindowHandle control =
        logger::ChildOfClass(logger::LocateQsoPanel(), className, position);
    if (control == 0) return {};
    HWND window = reinterpret_cast<HWND>(control);
    const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT got =
        SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // WM_GETTEXT counts without the terminating null: for a three-letter text the buffer holds 4
    // bytes, 3 are reported, and the null is cut off here.
    text.resize(static_cast<std::size_t>(got));
    return text;
}

void SetTorvelField(const char* className, int position, const std::string& ansiText) {
    const platform::WindowHandle control =
        logger::ChildOfClass(logger::LocateQsoPanel(), className, position);
    if (control != 0)
        SendMessageA(reinterpret_cast<HWND>(control), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(ansiText.c_str()));
}

namespace {

struct CloseSearch {
    const std::wstring* className;
    const std::wstring* title;
};

// An empty class or title matches every window; a given class is compared without regard to case,
// a title exactly. Returning TRUE keeps the enumeration going, so all matching windows are
// handled.
BOOL CALLBACK EndOwner(HWND window, LPARAM param) {
    auto* s = reinterpret_cast<CloseSearch*>(param);
    if (!s->className->empty() && _wcsicmp(ClassOf(window).c_str(), s->className->c_str()) != 0)
        return TRUE;
    if (!s->title->empty() && TextOf(window) != *s->title) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
        // Termination is asynchronous, so the wait, for which SYNCHRONIZE was requested, gives the
        // process up to 5 seconds to be gone before the caller goes on.
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
    return TRUE;
}

}  // namespace

// Ends the whole owning process, with no chance to save. At least one argument must be non-empty,
// or every top-level window would match.
void CloseWindowsOf(const std::wstring& className, const std::wstring& title) {
    CloseSearch search{&className, &title};
    EnumWindows(EndOwner, reinterpret_cast<LPARAM>(&search));
}

void CloseDecoderWindows() {
    CloseWindowsOf(L"fldigi", L"");
    CloseWindowsOf(L"", L"MRP40 Morse Decoder");
}

}  // namespace e2e
