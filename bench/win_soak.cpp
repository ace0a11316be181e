// A long run of the poll tick with text flowing: 20,000 ticks (the timer shortened to 1 ms
// for this run only) against the bench's own Fldigi simulator, a line of received text
// queued every five ticks, into a panel that stands at its scrollback from the start.
// Prints, as Windows counts them for this process, the memory
// (private bytes, working set), the handles, the GDI and USER objects and the processor
// time after 1,000 ticks and at the end, and their growth; then the processor time the
// bridge uses idling at its normal 500 ms tick with Fldigi answering, against that of the
// bare exchanges those ticks would make, measured in the same run.
//   win_soak [--ticks N] [--idle-seconds S]
// It fails, printing no figures, when its simulator does not answer the ticks or its text
// does not reach the panel.
#include <windows.h>
// psapi.h needs windows.h before it.
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bare_exchange.h"
#include "bridge_window.h"
#include "companions/fldigi_rpc.h"
#include "main/poll_cycle.h"
#include "main/rx_text.h"
#include "platform/platform.h"
#include "platform/win32/win32_backends.h"
#include "process_counters.h"
#include "sim_process.h"
#include "xmlrpc/http_post.h"
#include "xmlrpc/http_url.h"
#include "xmlrpc/multicall.h"
#include "xmlrpc/reply_reader.h"
#include "xmlrpc_calls.h"

namespace {

constexpr std::uint16_t kPort = 27562;
constexpr std::uint32_t kWaitLimitMs = 5000;
const char* const kLine = "CQ CQ DE TEST1 TEST1 K\n";

struct Sample {
    bench::ProcessCounters process;
    std::size_t panelBytes = 0;
};

Sample Take() { return {bench::ReadProcessCounters(), app::MainWindow().RxPanel->Text().size()}; }

// A count Windows answers 0 for, as Wine does, is not counted there: "-", not 0.
std::string Count(unsigned long value) { return value > 0 ? std::to_string(value) : "-"; }
std::string Growth(unsigned long early, unsigned long end) {
    if (early == 0 && end == 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%+ld", static_cast<long>(end) - static_cast<long>(early));
    return text;
}

void Print(const char* when, const Sample& s) {
    std::printf(
        "%-18s private %8.1f KB (committed %8.1f KB)  working set %8.1f KB  handles %5s  GDI "
        "%4s  USER %4s  windows %3d  panel %7.1f KB\n",
        when, s.process.privateKb, s.process.committedPrivateKb, s.process.workingSetKb,
        Count(s.process.handles).c_str(), Count(s.process.gdi).c_str(),
        Count(s.process.user).c_str(), s.process.windows, static_cast<double>(s.panelBytes) / 1024);
}

// How often the line reached the panel: what the soak moved.
std::size_t LinesIn(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = text.find("TEST1 TEST1"); at != std::string::npos;
         at = text.find("TEST1 TEST1", at + 1)) {
        ++n;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    int ticks = 20000;
    int idleSeconds = 60;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ticks") ticks = std::max(1000, std::atoi(argv[i + 1]));
        if (arg == "--idle-seconds") idleSeconds = std::max(1, std::atoi(argv[i + 1]));
    }
    platform::win32::Win32Backends backends;
    bench::SimProcess fldigi(L"fldigi-sim.exe", L"--port 27562 --control-port 27563");
    bench::SimProcess logger(L"torvel-sim.exe", L"");
    const std::string url = "http://127.0.0.1:27562/RPC2";
    const std::string control = "http://127.0.0.1:27563/RPC2";
    xmlrpc::SetReplyWaitLimitMsForTests(kWaitLimitMs);
    if (!bench::WaitUntil(
            [&] {
                xmlrpc::CallString(url, "main.get_trx_status");
                return !xmlrpc::LastCallFailed && companions::FldigiRunning();
            },
            20000)) {
        std::fprintf(stderr, "win_soak: the Fldigi simulator did not come up\n");
        return 1;
    }

    auto& w = bench::ShowBridgeWindow();
    // The form's start loads Fldigi's port from the settings (7362 without a Config.conf),
    // over any port set before it: the bench's own simulator is named after it.
    companions::SetFldigiPort(kPort);

    const auto requests = [&] {
        return xmlrpc::ReplyI4(xmlrpc::XmlRpcCall(control, "sim.request_count", "", ""));
    };
    const auto queueLine = [&] {
        xmlrpc::CallStringArgs(control, "sim.queue_rx", kLine, "", false);
    };
    // Before any figure: the ticks reach the simulator and its text reaches the panel.
    const std::int32_t requestsBefore = requests();
    queueLine();
    const bool reached = bench::WaitUntil(
        [&] {
            app::TimerTimer();
            platform::Gui().ProcessMessages();
            return LinesIn(w.RxPanel->Text()) > 0;
        },
        10000);
    if (requests() == requestsBefore) {
        std::fprintf(stderr, "win_soak: the ticks did not reach the simulator on port %u\n",
                     static_cast<unsigned>(kPort));
        return 1;
    }
    if (!reached) {
        std::fprintf(stderr, "win_soak: the simulator's text did not reach the panel\n");
        return 1;
    }
    // The panel stands at its scrollback from the start, so that what grows over the run is
    // not the panel filling up as it is meant to: it keeps its last lines only.
    std::string filling;
    for (int i = 0; i < app::kScrollbackLines; ++i) filling += "FILLING THE PANEL\r\n";
    app::AddText(*w.RxPanel, filling);
    platform::Gui().ProcessMessages();
    const std::size_t linesBefore = LinesIn(w.RxPanel->Text());

    int done = 0;
    int queued = 0;
    Sample early{};
    const ULONGLONG start = GetTickCount64();
    w.Timer->onTimer = [&] {
        // A 1 ms timer is always due, so the message pump would never return: stop it here.
        if (done >= ticks) {
            w.Timer->SetEnabled(false);
            return;
        }
        if (done % 5 == 0) {
            queueLine();
            ++queued;
            xmlrpc::CallStringArgs(control, "log.set_call", done % 10 ? "DL1ABC" : "", "", false);
        }
        app::TimerTimer();
        if (++done == 1000) early = Take();
        if (done % 5000 == 0) {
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
    // The last lines queued come with the next rounds.
    for (int i = 0; i < 20; ++i) {
        app::TimerTimer();
        platform::Gui().ProcessMessages();
    }
    const Sample end = Take();
    // At the end the panel must hold the soak's lines in place of the filling.
    const std::size_t shown = LinesIn(w.RxPanel->Text());
    if (shown <= linesBefore) {
        std::fprintf(stderr, "win_soak: the soak's text did not reach the panel (%zu lines)\n",
                     shown);
        return 1;
    }
    std::printf("%d ticks in %.1f s, %d lines queued, the panel holds %zu of them\n", done,
                static_cast<double>(GetTickCount64() - start) / 1000, queued, shown);
    Print("after 1,000 ticks:", early);
    Print("after all ticks:", end);
    std::printf(
        "growth:            private %+8.1f KB (committed %+8.1f KB)  working set %+8.1f KB  "
        "handles %5s  GDI %4s  USER %4s  windows %+3d  (\"-\": not counted by this system)\n",
        end.process.privateKb - early.process.privateKb,
        end.process.committedPrivateKb - early.process.committedPrivateKb,
        end.process.workingSetKb - early.process.workingSetKb,
        Growth(early.process.handles, end.process.handles).c_str(),
        Growth(early.process.gdi, end.process.gdi).c_str(),
        Growth(early.process.user, end.process.user).c_str(),
        end.process.windows - early.process.windows);

    // Idle: the normal interval, Fldigi answering, nothing to move; against the processor
    // time of the bare exchanges of the same batch, one per tick.
    const auto parsed = xmlrpc::ParseHttpUrl(url);
    std::vector<std::string> names;
    for (const char* m : {"main.get_trx_status", "main.get_reverse", "log.get_frequency",
                          "modem.get_name", "rx.get_data", "log.get_call", "log.get_name",
                          "log.get_qth", "log.get_locator", "log.get_rst_in", "log.get_rst_out"}) {
        names.push_back(m);
    }
    const std::string body = xmlrpc::BuildMulticallRequest(names);
    const std::string batch = xmlrpc::BuildPostHead(*parsed, body.size()) + body;
    constexpr int kBare = 500;
    const double bare0 = bench::ProcessCpuMs();
    for (int i = 0; i < kBare; ++i) bench::BareExchange(kPort, batch, kWaitLimitMs);
    const double barePerExchange = (bench::ProcessCpuMs() - bare0) / kBare;

    w.Timer->onTimer = app::TimerTimer;
    w.Timer->SetInterval(500);
    w.Timer->SetEnabled(true);
    const std::int32_t idleRequests0 = requests();
    const double cpu0 = bench::ProcessCpuMs();
    const ULONGLONG idleEnd = GetTickCount64() + static_cast<ULONGLONG>(idleSeconds) * 1000;
    // Waits for messages as the program's own loop does, so the waiting costs nothing.
    for (ULONGLONG now = GetTickCount64(); now < idleEnd; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(idleEnd - now),
                                  QS_ALLINPUT);
        platform::Gui().ProcessMessages();
    }
    const double cpu = bench::ProcessCpuMs() - cpu0;
    if (requests() == idleRequests0) {
        std::fprintf(stderr, "win_soak: the idle ticks did not reach the simulator\n");
        return 1;
    }
    const double idleTicks = idleSeconds * 2.0;
    // Wine counts processor time in steps of 10 ms: a minute of idling at 0.15 % of a core
    // is 90 ms, nine steps; shorter idling says less.
    std::printf(
        "idle at 500 ms ticks for %d s: processor %.0f ms = %.3f %% of one core; per tick %.3f "
        "ms, per bare exchange %.3f ms: ratio %.2f\n",
        idleSeconds, cpu, cpu / (idleSeconds * 10.0), cpu / idleTicks, barePerExchange,
        barePerExchange > 0 ? cpu / idleTicks / barePerExchange : 0.0);
    return 0;
}
