// What Windows counts for the bench's own process: memory, handles, GDI and USER objects
// and processor time, all asked of Windows (under Wine the host's Z:\proc\self would be the
// wineserver's entry, not the bench's). Wine 8 counts neither handles nor GDI and USER
// objects (it answers 0) nor private bytes; the committed private memory is therefore also
// summed from the address space itself, and the process's windows are counted, which a
// leak of windows shows where the USER count is missing.
#pragma once

#include <windows.h>
// psapi.h needs windows.h before it.
#include <psapi.h>

namespace bench {

struct ProcessCounters {
    double privateKb = 0;           // as GetProcessMemoryInfo says, 0 under Wine
    double committedPrivateKb = 0;  // committed private pages (VirtualQuery)
    int windows = 0;                // the process's windows, children included
    double workingSetKb = 0;
    unsigned long handles = 0;
    unsigned long gdi = 0;
    unsigned long user = 0;
};

inline double CommittedPrivateKb() {
    double bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr;
         VirtualQuery(at, &region, sizeof region) == sizeof region && region.RegionSize > 0;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
            bytes += static_cast<double>(region.RegionSize);
        }
    }
    return bytes / 1024;
}

inline BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(
        window,
        [](HWND, LPARAM n) -> BOOL {
            ++*reinterpret_cast<int*>(n);
            return TRUE;
        },
        count);
    return TRUE;
}

inline int OwnWindows() {
    int count = 0;
    EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

inline ProcessCounters ReadProcessCounters() {
    HANDLE self = GetCurrentProcess();
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    DWORD handles = 0;
    GetProcessHandleCount(self, &handles);
    return {static_cast<double>(memory.PrivateUsage) / 1024,
            CommittedPrivateKb(),
            OwnWindows(),
            static_cast<double>(memory.WorkingSetSize) / 1024,
            handles,
            GetGuiResources(self, GR_GDIOBJECTS),
            GetGuiResources(self, GR_USEROBJECTS)};
}

inline double Milliseconds(const FILETIME& t) {
    return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           10000.0;
}

// User and kernel time of every thread of the process so far.
inline double ProcessCpuMs() {
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    return Milliseconds(kernel) + Milliseconds(user);
}

// The same of the calling thread.
inline double ThreadCpuMs() {
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    return Milliseconds(kernel) + Milliseconds(user);
}

}  // namespace bench
