// Helpers for the fault runs: switching fldigi-sim's misbehaviour, finding and ending the
// process behind a window, and reading the bridge's controls without hanging on a frozen
// window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/support/companions.h"
#include "e2e/support/process.h"

namespace e2e {

inline constexpr char kFldigiMainUrl[] = "http://127.0.0.1:7362/RPC2";
inline constexpr char kFldigiControlUrl[] = "http://127.0.0.1:7363/RPC2";

// Through fldigi-sim's control port; false when the simulator refused the value.
bool SetSimFault(const std::string& mode);
bool SetSimSlowMs(int milliseconds);
bool SetSimReverse(bool on);
bool SetSimMulticall(bool on);

// Something accepts connections on that loopback port.
bool PortTaken(int port);

// The top-level window of class "fldigi" owned by another process than exceptPid, or null.
HWND FldigiWindowExcept(DWORD exceptPid);
DWORD OwnerOf(HWND window);
// Ends that process and waits (bounded) for it to be gone.
bool TerminateById(DWORD processId, DWORD waitMs = 5000);

// A fldigi-sim started by the test with those options, answering on its control port;
// retries a few times when the port cannot be bound at once. Not started when it never
// answers.
Process StartAnsweringFldigiSim(DWORD timeoutMs = 10000,
                                const std::vector<std::wstring>& options = {});

// The window's text through SendMessageTimeout: nothing when it does not answer in time.
std::optional<std::wstring> TextWithin(HWND window, DWORD timeoutMs);
bool AnswersWithin(HWND window, DWORD timeoutMs);

// The locale's decimal separator, as the bridge formats the frequency.
std::wstring DecimalSeparator();

}  // namespace e2e
