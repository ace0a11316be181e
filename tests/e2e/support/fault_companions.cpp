/*
 * Steers fldigi-sim over XML-RPC and looks at other processes' windows. Each setter makes one call
 * to the control URL and then reads the client's failure flag through CallSucceeded.
 * StartAnsweringFldigiSim ties the two sides together: it starts a process and takes it only once
 * the control port answers.
 */
#include "e2e/support/fault_companions.h"

#include <algorithm>

#include "e2e/support/windows_probe.h"
#include "platform/socket.h"
#include "xmlrpc/request_builder.h"
#include "xmlrpc_calls.h"

namespace e2e {

namespace {

// The flag is shared by the client's calls, so read it straight after the call it is to judge.
bool CallSucceeded() { return !xmlrpc::LastCallFailed; }

struct ClassSearch {
    DWORD exceptPid;
    HWND found;
};

// Returning TRUE moves EnumWindows on to the next window; FALSE ends the search at the first
// match.
BOOL CALLBACK MatchFldigi(HWND window, LPARAM param) {
    auto* s = reinterpret_cast<ClassSearch*>(param);
    if (_wcsicmp(ClassOf(window).c_str(), L"fldigi") != 0) return TRUE;
    if (OwnerOf(window) == s->exceptPid) return TRUE;
    s->found = window;
    return FALSE;
}

}  // namespace

bool SetSimFault(const std::string& mode) {
    xmlrpc::CallStringArgs(kFldigiControlUrl, "sim.set_fault", mode, "", false);
    return CallSucceeded();
}

bool SetSimSlowMs(int milliseconds) {
    xmlrpc::XmlRpcCall(kFldigiControlUrl, "sim.set_slow_ms",
                       xmlrpc::BuildParam(std::to_string(milliseconds), "i4"), "");
    return CallSucceeded();
}

bool SetSimMulticall(bool on) {
    xmlrpc::CallStringFlagArg(kFldigiControlUrl, "sim.set_multicall", on);
    return CallSucceeded();
}

bool SetSimReverse(bool on) {
    xmlrpc::CallStringFlagArg(kFldigiControlUrl, "main.set_reverse", on);
    return CallSucceeded();
}

bool PortTaken(int port) {
    return platform::TcpConnect("127.0.0.1", static_cast<std::uint16_t>(port),
                                platform::Deadline(1000))
               .connection != nullptr;
}

DWORD OwnerOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

HWND FldigiWindowExcept(DWORD exceptPid) {
    ClassSearch search{exceptPid, nullptr};
    // The return value is no use here: it is also FALSE when the callback stops at a match.
    EnumWindows(MatchFldigi, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool TerminateById(DWORD processId, DWORD waitMs) {
    // SYNCHRONIZE is needed for the wait below; TerminateProcess only starts the ending.
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
    if (process == nullptr) return false;
    TerminateProcess(process, 1);
    const bool gone = WaitForSingleObject(process, waitMs) == WAIT_OBJECT_0;
    CloseHandle(process);
    return gone;
}

Process StartAnsweringFldigiSim(DWORD timeoutMs, const std::vector<std::wstring>& options) {
    FldigiSimControl control;
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (GetTickCount64() < end) {
        Process sim(BinDir() + L"\\fldigi-sim.exe", options);
        // An exit ends the wait early. The second Running() matters because another simulator on
        // the same port could have given the answer.
        if (WaitFor([&] { return control.Answers() || !sim.Running(); }, 3000, 50) &&
            sim.Running()) {
            return sim;
        }
        sim.Kill();
        Sleep(200);  // the port may still be held by the process that just went
    }
    return Process();
}

std::optional<std::wstring> TextWithin(HWND window, DWORD timeoutMs) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, timeoutMs, &length)) {
        return std::nullopt;
    }
    // WM_GETTEXT counts the closing null in the buffer size: a length of 5 needs 6.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_NORMAL, timeoutMs, &got)) {
        return std::nullopt;
    }
    // The text can change between the two messages; keep what was copied and drop the null.
    text.resize(std::min<std::size_t>(got, length));
    return text;
}

bool AnswersWithin(HWND window, DWORD timeoutMs) {
    return TextWithin(window, timeoutMs).has_value();
}

std::wstring DecimalSeparator() {
    wchar_t separator[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return separator;
}

}  // namespace e2e
