// One full poll tick of the bridge against the Fldigi simulator on loopback, next to 11
// bare HTTP/1.0 exchanges (the eleven single calls a tick used to make) and to one bare
// exchange of the tick's own multicall request, against the same server in the same
// run, measured alternately. Then the requests the simulator counts per tick, and the
// processor time of polling (this thread's, ticks only) against that of the bare
// exchanges the ticks make. With --torvel the simulated logger runs too, so the tick's
// writes travel to its window (they go to the null window without it). The tick's calls
// to the window system are counted and timed as well, and the ratio is shown once more
// without their time: what the tick costs beyond its eleven calls to Fldigi and its
// window searches and messages.
// With --single the simulator lacks system.multicall, so the tick falls back to one call
// per read, as before the batch.
//   win_tick [--count K] [--torvel] [--single]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bare_exchange.h"
#include "companions/fldigi_rpc.h"
#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "main/poll_cycle.h"
#include "main/wiring.h"
#include "platform/platform.h"
#include "platform/win32/win32_backends.h"
#include "sim_process.h"
#include "timed_window_system.h"
#include "xmlrpc/http_post.h"
#include "xmlrpc/http_url.h"
#include "xmlrpc/multicall.h"
#include "xmlrpc/reply_reader.h"
#include "xmlrpc/request_builder.h"
#include "xmlrpc_calls.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint16_t kPort = 27462;
constexpr std::uint32_t kWaitLimitMs = 5000;

// The eleven requests of a tick with "Freq" and "Mode" ticked.
const char* const kTickMethods[] = {
    "main.get_trx_status", "main.get_reverse", "log.get_frequency", "modem.get_name",
    "rx.get_data",         "log.get_call",     "log.get_name",      "log.get_qth",
    "log.get_locator",     "log.get_rst_in",   "log.get_rst_out",
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// User and kernel time of the calling thread so far.
double ThreadCpuMs() {
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}

}  // namespace

int main(int argc, char** argv) {
    int count = 500;
    bool torvel = false;
    bool single = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--count" && i + 1 < argc) count = std::max(1, std::atoi(argv[++i]));
        if (arg == "--torvel") torvel = true;
        if (arg == "--single") single = true;
    }
    platform::win32::Win32Backends backends;
    bench::TimedWindowSystem timedWindows(platform::Windows());
    platform::Current().windows = &timedWindows;
    loopback::SocketLibrary sockets;
    bench::SimProcess fldigi(L"fldigi-sim.exe",
                             single ? L"--port 27462 --control-port 27463 --no-multicall"
                                    : L"--port 27462 --control-port 27463");
    std::unique_ptr<bench::SimProcess> logger;
    if (torvel) logger = std::make_unique<bench::SimProcess>(L"torvel-sim.exe", L"");

    const std::string url = "http://127.0.0.1:" + std::to_string(kPort) + "/RPC2";
    const std::string control = "http://127.0.0.1:27463/RPC2";
    xmlrpc::SetReplyWaitLimitMsForTests(kWaitLimitMs);
    companions::SetFldigiPort(kPort);
    const bool ready = bench::WaitUntil(
        [&] {
            xmlrpc::CallString(url, "main.get_trx_status");
            return !xmlrpc::LastCallFailed && companions::FldigiRunning();
        },
        20000);
    if (!ready) {
        std::fprintf(stderr, "win_tick: the Fldigi simulator did not come up\n");
        return 1;
    }
    if (torvel &&
        !bench::WaitUntil([] { return platform::Windows().FindWindowA("TfmEditNewQso", nullptr); },
                          20000)) {
        std::fprintf(stderr, "win_tick: the logger simulator did not come up\n");
        return 1;
    }
    for (const char* m : {"log.set_call", "log.set_name", "log.set_qth", "log.set_locator"}) {
        xmlrpc::CallStringArgs(control, m, "TEST", "", false);
    }

    app::CreateMainWindowControls();
    app::WireMainWindowHandlers();
    auto& w = app::MainWindow();
    w.cbFreq->SetChecked(true);
    w.cbMode->SetChecked(true);

    std::vector<std::string> messages;
    const auto parsed = xmlrpc::ParseHttpUrl(url);
    for (const char* method : kTickMethods) {
        const std::string body = xmlrpc::BuildRequest(method, "", "");
        messages.push_back(xmlrpc::BuildPostHead(*parsed, body.size()) + body);
    }

    std::vector<std::string> names(std::begin(kTickMethods), std::end(kTickMethods));
    const std::string batchBody = xmlrpc::BuildMulticallRequest(names);
    const std::string batchMessage = xmlrpc::BuildPostHead(*parsed, batchBody.size()) + batchBody;
    std::vector<double> oneBareMs;

    std::vector<double> tickMs, bareMs, searchMs, messageMs, otherMs, restMs;
    std::vector<double> searches, sent, crossing;
    for (int i = -20; i < count; ++i) {
        timedWindows.Take();
        const auto t0 = Clock::now();
        app::TimerTimer();
        const auto t1 = Clock::now();
        const auto window = timedWindows.Take();
        for (const std::string& message : messages)
            bench::BareExchange(kPort, message, kWaitLimitMs);
        const auto t2 = Clock::now();
        bench::BareExchange(kPort, batchMessage, kWaitLimitMs);
        const auto t3 = Clock::now();
        platform::Gui().ProcessMessages();
        if (i < 0) continue;
        oneBareMs.push_back(Ms(t3 - t2));
        tickMs.push_back(Ms(t1 - t0));
        bareMs.push_back(Ms(t2 - t1));
        searchMs.push_back(window.searches.ms);
        messageMs.push_back(window.messages.ms);
        otherMs.push_back(window.others.ms);
        restMs.push_back(Ms(t1 - t0) - window.searches.ms - window.messages.ms - window.others.ms);
        searches.push_back(window.searches.calls);
        sent.push_back(window.messages.calls);
        crossing.push_back(window.crossProcess);
    }
    const double tick = bench::Percentile(tickMs, 0.5);
    const double bare = bench::Percentile(bareMs, 0.5);
    std::printf("%d ticks against fldigi-sim on loopback%s%s\n", count,
                torvel ? ", torvel-sim receiving the writes" : ", no logger window",
                single ? ", without system.multicall" : "");
    std::printf("one full tick:               median %7.2f ms   p99 %7.2f ms\n", tick,
                bench::Percentile(tickMs, 0.99));
    std::printf("11 bare HTTP/1.0 exchanges:  median %7.2f ms   p99 %7.2f ms\n", bare,
                bench::Percentile(bareMs, 0.99));
    std::printf("ratio tick / bare:           median %7.2f\n", tick / bare);
    std::printf(
        "within the tick: %.0f window searches %.2f ms, %.0f messages %.2f ms, "
        "other window calls %.2f ms (medians)\n",
        bench::Percentile(searches, 0.5), bench::Percentile(searchMs, 0.5),
        bench::Percentile(sent, 0.5), bench::Percentile(messageMs, 0.5),
        bench::Percentile(otherMs, 0.5));
    // Fldigi's values do not change between the ticks measured: these are steady ticks.
    std::printf("cross-process messages per steady tick: median %.0f, most %.0f\n",
                bench::Percentile(crossing, 0.5), bench::Percentile(crossing, 1.0));
    const double rest = bench::Percentile(restMs, 0.5);
    std::printf("the tick without its window calls: median %7.2f ms, ratio to bare %5.2f\n", rest,
                rest / bare);
    const double oneBare = bench::Percentile(oneBareMs, 0.5);
    std::printf("1 bare exchange (the batch): median %7.2f ms   ratio tick / one bare %5.2f\n",
                oneBare, tick / oneBare);

    // Requests that reach the simulator per tick, nothing else asking meanwhile.
    const auto requestCount = [&] {
        return xmlrpc::ReplyI4(xmlrpc::XmlRpcCall(control, "sim.request_count", "", ""));
    };
    constexpr int kCountedTicks = 100;
    const std::int32_t before = requestCount();
    for (int i = 0; i < kCountedTicks; ++i) app::TimerTimer();
    const std::int32_t after = requestCount();
    std::printf("requests fldigi-sim received per tick: %.2f\n",
                static_cast<double>(after - before) / kCountedTicks);

    // Processor time of polling against that of the bare exchanges the ticks make (one
    // each), in alternating blocks so that both see the same machine.
    double tickCpu = 0, bareCpu = 0;
    int polled = 0;
    for (int block = 0; block < std::max(1, count / 50); ++block) {
        const double c0 = ThreadCpuMs();
        for (int i = 0; i < 50; ++i) app::TimerTimer();
        const double c1 = ThreadCpuMs();
        for (int i = 0; i < 50; ++i) bench::BareExchange(kPort, batchMessage, kWaitLimitMs);
        const double c2 = ThreadCpuMs();
        tickCpu += c1 - c0;
        bareCpu += c2 - c1;
        polled += 50;
    }
    std::printf(
        "processor time per tick %.3f ms (%.2f%% of one core at one tick per 500 ms), per bare "
        "exchange %.3f ms: ratio %.2f\n",
        tickCpu / polled, tickCpu / polled / 500.0 * 100.0, bareCpu / polled,
        bareCpu > 0 ? tickCpu / bareCpu : 0.0);
    return 0;
}
