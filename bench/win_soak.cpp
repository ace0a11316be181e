// A long run of the poll tick with text flowing: 20,000 ticks (the timer shortened to 1 ms
// for this run only) against the Fldigi simulator, new received text queued every few
// ticks. Prints the USER and GDI object counts and the private bytes early and at the end,
// next to the size of the panel's text, then the CPU the bridge uses idling for 20 s at
// its normal 500 ms tick with Fldigi answering.
//   win_soak [--ticks N] [--idle-seconds S]
#include <windows.h>
// psapi.h needs windows.h before it.
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "companions/fldigi_rpc.h"
#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "main/poll_cycle.h"
#include "main/wiring.h"
#include "platform/platform.h"
#include "platform/win32/win32_backends.h"
#include "sim_process.h"
#include "xmlrpc/http_post.h"
#include "xmlrpc_calls.h"

namespace {

struct Sample {
    DWORD user, gdi;
    SIZE_T privateBytes;
    std::size_t panelBytes;
    long rssKb, dataKb;  // the host's view of this process (Wine leaves the above at 0)
    int windows;         // windows of this process, children included
};

// Under Wine the host's /proc is drive Z:; on Windows these stay -1.
long HostStatusKb(const char* field) {
    std::FILE* f = std::fopen("Z:\\proc\\self\\status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0) kb = std::atol(line + n + 1);
    }
    std::fclose(f);
    return kb;
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountOwn(HWND window, LPARAM count) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId()) {
        ++*reinterpret_cast<int*>(count);
        EnumChildWindows(window, CountChild, count);
    }
    return TRUE;
}

int OwnWindows() {
    int count = 0;
    EnumWindows(CountOwn, reinterpret_cast<LPARAM>(&count));
    return count;
}

Sample Take() {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                         sizeof memory);
    return {GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS),
            GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
            memory.PrivateUsage,
            app::MainWindow().RxPanel->Text().size(),
            HostStatusKb("VmRSS"),
            HostStatusKb("VmData"),
            OwnWindows()};
}

void Print(const char* when, const Sample& s) {
    std::printf("%-22s USER %5lu  GDI %5lu  private %8.1f KB  panel text %8.1f KB\n", when, s.user,
                s.gdi, static_cast<double>(s.privateBytes) / 1024,
                static_cast<double>(s.panelBytes) / 1024);
    std::printf("%-22s windows %d  host RSS %ld KB  host data %ld KB\n", "", s.windows, s.rssKb,
                s.dataKb);
}

// utime + stime of this process as the host counts them (Z:\\proc\\self\\stat under Wine),
// or GetProcessTimes where there is no such file.
double CpuSeconds() {
    if (std::FILE* f = std::fopen("Z:\\proc\\self\\stat", "r")) {
        char buffer[1024] = {};
        std::fread(buffer, 1, sizeof buffer - 1, f);
        std::fclose(f);
        const char* p = std::strrchr(buffer, ')');
        unsigned long utime = 0, stime = 0;
        if (p && std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
                             &stime) == 2) {
            return static_cast<double>(utime + stime) / 100.0;  // clock ticks of 10 ms
        }
    }
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](FILETIME t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               1e7;
    };
    return seconds(kernel) + seconds(user);
}

}  // namespace

int main(int argc, char** argv) {
    int ticks = 20000;
    int idleSeconds = 20;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ticks") ticks = std::max(100, std::atoi(argv[i + 1]));
        if (arg == "--idle-seconds") idleSeconds = std::max(1, std::atoi(argv[i + 1]));
    }
    platform::win32::Win32Backends backends;
    bench::SimProcess fldigi(L"fldigi-sim.exe", L"--port 27562 --control-port 27563");
    bench::SimProcess logger(L"torvel-sim.exe", L"");
    const std::string url = "http://127.0.0.1:27562/RPC2";
    const std::string control = "http://127.0.0.1:27563/RPC2";
    xmlrpc::SetReplyWaitLimitMsForTests(5000);
    companions::SetFldigiPort(27562);
    if (!bench::WaitUntil(
            [&] {
                xmlrpc::CallString(url, "main.get_trx_status");
                return !xmlrpc::LastCallFailed && companions::FldigiRunning();
            },
            20000)) {
        std::fprintf(stderr, "win_soak: the Fldigi simulator did not come up\n");
        return 1;
    }

    app::CreateMainWindowControls();
    app::WireMainWindowHandlers();
    auto& w = app::MainWindow();
    w.cbFreq->SetChecked(true);
    w.cbMode->SetChecked(true);
    w.frmMain->Show();

    int done = 0;
    Sample early{};
    const ULONGLONG start = GetTickCount64();
    w.Timer->onTimer = [&] {
        // A 1 ms timer is always due, so the message pump would never return: stop it here.
        if (done >= ticks) {
            w.Timer->SetEnabled(false);
            return;
        }
        if (done % 5 == 0) {
            xmlrpc::CallStringArgs(control, "sim.queue_rx", "CQ CQ DE TEST1 TEST1 K\n", "", false);
            xmlrpc::CallStringArgs(control, "log.set_call", done % 10 ? "DL1ABC" : "", "", false);
        }
        app::TimerTimer();
        if (++done == 1000) early = Take();
        if (done % 2000 == 0) {
            std::printf("  %d ticks, %.1f s\n", done,
                        static_cast<double>(GetTickCount64() - start) / 1000);
            std::fflush(stdout);
        }
    };
    w.Timer->SetInterval(1);
    w.Timer->SetEnabled(true);
    while (done < ticks) {
        platform::Gui().ProcessMessages();
        Sleep(0);
    }
    const Sample end = Take();
    std::printf("%d ticks in %.1f s\n", done, static_cast<double>(GetTickCount64() - start) / 1000);
    Print("after 1,000 ticks:", early);
    Print("after all ticks:", end);

    // Idle: the normal interval, Fldigi answering, nothing to move.
    w.Timer->onTimer = app::TimerTimer;
    w.Timer->SetInterval(500);
    w.Timer->SetEnabled(true);
    const double cpu0 = CpuSeconds();
    const ULONGLONG idleEnd = GetTickCount64() + static_cast<ULONGLONG>(idleSeconds) * 1000;
    // Waits for messages as the program's own loop does, so the waiting costs nothing.
    for (ULONGLONG now = GetTickCount64(); now < idleEnd; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(idleEnd - now),
                                  QS_ALLINPUT);
        platform::Gui().ProcessMessages();
    }
    const double cpu = CpuSeconds() - cpu0;
    std::printf("idle at 500 ms ticks for %d s: CPU %.2f s = %.2f %% of one core\n", idleSeconds,
                cpu, 100.0 * cpu / idleSeconds);
    return 0;
}
