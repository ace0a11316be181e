// One poll tick of the bridge against the Fldigi simulator on loopback, with the exchange on
// a worker thread as in the program, next to one bare HTTP/1.0 exchange of the tick's own
// multicall request (and to the 11 bare exchanges of single calls a tick used to make),
// against the same server in the same run. The bare exchange connects anew each time; the
// tick's reads go over the connection kept from the tick before, as in the program. Tick
// and exchanges are measured alternately, after a warm-up, their order swapped from round
// to round; medians over many rounds, with the spread from the 10th to the 90th
// percentile. A run is called disturbed when its two
// halves disagree by more than 20 % or the exchanges' spread is wide: another load on the
// machine; run it again.
// Then the window calls a steady tick makes (searches and messages through the window
// system, and messages to the window's own controls), the requests the simulator receives
// per tick, and the processor time per tick of the window's thread and of the whole
// process (window thread and worker) against that of one bare exchange, in alternating
// blocks. With --torvel the simulated logger runs too, so the tick's writes travel to its
// window; with --single the simulator lacks system.multicall and the tick falls back to
// one call per read.
//   win_tick [--count K] [--torvel] [--single]
// It fails, printing no figures, when its simulator does not answer the ticks.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../tests/win/child_message_counter.h"
#include "bare_exchange.h"
#include "companions/fldigi_exchange.h"
#include "companions/fldigi_rpc.h"
#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "main/poll_cycle.h"
#include "main/wiring.h"
#include "platform/platform.h"
#include "platform/thread_job_runner.h"
#include "platform/win32/win32_backends.h"
#include "process_counters.h"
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
constexpr int kWarmUp = 50;
constexpr int kCpuBlock = 50;

// The eleven requests of a tick with "Freq" and "Mode" ticked.
const char* const kTickMethods[] = {
    "main.get_trx_status", "main.get_reverse", "log.get_frequency", "modem.get_name",
    "rx.get_data",         "log.get_call",     "log.get_name",      "log.get_qth",
    "log.get_locator",     "log.get_rst_in",   "log.get_rst_out",
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(const std::vector<double>& samples) { return bench::Percentile(samples, 0.5); }

std::vector<double> Half(const std::vector<double>& samples, bool second) {
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    return second ? std::vector<double>(middle, samples.end())
                  : std::vector<double>(samples.begin(), middle);
}

void PrintTimes(const char* what, const std::vector<double>& ms) {
    std::printf("%-30s median %7.3f ms   p10 %7.3f   p90 %7.3f   p99 %7.3f\n", what, Median(ms),
                bench::Percentile(ms, 0.1), bench::Percentile(ms, 0.9),
                bench::Percentile(ms, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
    int count = 1000;
    bool torvel = false;
    bool single = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--count" && i + 1 < argc) count = std::max(100, std::atoi(argv[++i]));
        if (arg == "--torvel") torvel = true;
        if (arg == "--single") single = true;
    }
    platform::win32::Win32Backends backends;
    bench::TimedWindowSystem timedWindows(platform::Windows());
    platform::Current().windows = &timedWindows;
    platform::ThreadJobRunner fldigiJobs;  // the exchange's worker, as the program has it
    platform::Current().fldigiJobs = &fldigiJobs;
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
    // Hooked for the timed rounds only: the processor time below is the tick's own.
    auto ownMessages = std::make_unique<win_testing::ChildMessageCounter>(
        reinterpret_cast<HWND>(w.frmMain->Handle()));

    const auto requestCount = [&] {
        return xmlrpc::ReplyI4(xmlrpc::XmlRpcCall(control, "sim.request_count", "", ""));
    };
    const std::int32_t requestsBefore = requestCount();
    for (int i = 0; i < 5; ++i) app::TimerTimer();
    if (requestCount() == requestsBefore || !companions::FldigiLinkSeen().everAnswered) {
        std::fprintf(stderr, "win_tick: the ticks got no answer from the simulator\n");
        return 1;
    }

    const auto parsed = xmlrpc::ParseHttpUrl(url);
    std::vector<std::string> messages;
    for (const char* method : kTickMethods) {
        const std::string body = xmlrpc::BuildRequest(method, "", "");
        messages.push_back(xmlrpc::BuildPostHead(*parsed, body.size()) + body);
    }
    std::vector<std::string> names(std::begin(kTickMethods), std::end(kTickMethods));
    const std::string batchBody = xmlrpc::BuildMulticallRequest(names);
    const std::string batchMessage = xmlrpc::BuildPostHead(*parsed, batchBody.size()) + batchBody;
    const auto oneBare = [&] {
        return !bench::BareExchange(kPort, batchMessage, kWaitLimitMs).empty();
    };

    std::vector<double> tickMs, oneBareMs, elevenBareMs, ratios;
    std::vector<double> searches, sent, others, crossing, own;
    for (int i = -kWarmUp; i < count; ++i) {
        // Swapped from round to round, so that neither side always runs on a warm cache.
        const bool tickFirst = (i & 1) == 0;
        Clock::duration bare{};
        const auto timeBare = [&] {
            const auto b0 = Clock::now();
            const bool answered = oneBare();
            bare = Clock::now() - b0;
            return answered;
        };
        if (!tickFirst && !timeBare()) break;
        timedWindows.Take();
        ownMessages->Take();
        const auto t0 = Clock::now();
        app::TimerTimer();
        const auto t1 = Clock::now();
        const auto window = timedWindows.Take();
        const int toOwn = ownMessages->Take();
        if (tickFirst && !timeBare()) break;
        const auto e0 = Clock::now();
        for (const std::string& message : messages) {
            bench::BareExchange(kPort, message, kWaitLimitMs);
        }
        const auto e1 = Clock::now();
        platform::Gui().ProcessMessages();
        if (i < 0) continue;
        tickMs.push_back(Ms(t1 - t0));
        oneBareMs.push_back(Ms(bare));
        elevenBareMs.push_back(Ms(e1 - e0));
        ratios.push_back(Ms(t1 - t0) / Ms(bare));
        searches.push_back(window.searches.calls);
        sent.push_back(window.messages.calls);
        others.push_back(window.others.calls);
        crossing.push_back(window.crossProcess);
        own.push_back(toOwn);
    }
    ownMessages.reset();
    if (static_cast<int>(tickMs.size()) < count) {
        std::fprintf(stderr, "win_tick: a bare exchange got no answer\n");
        return 1;
    }

    std::printf("%d rounds against fldigi-sim on loopback%s%s, %d warm-up rounds\n", count,
                torvel ? ", torvel-sim receiving the writes" : ", no logger window",
                single ? ", without system.multicall" : "", kWarmUp);
    PrintTimes("one full tick:", tickMs);
    PrintTimes("1 bare exchange (the batch):", oneBareMs);
    PrintTimes("11 bare exchanges (single):", elevenBareMs);
    const double ratio = Median(ratios);
    std::printf("ratio tick / one bare exchange:  median %5.2f   p10 %5.2f   p90 %5.2f\n", ratio,
                bench::Percentile(ratios, 0.1), bench::Percentile(ratios, 0.9));
    std::printf("ratio tick / 11 bare exchanges:  %5.2f (medians)\n",
                Median(tickMs) / Median(elevenBareMs));
    const double firstHalf = Median(Half(ratios, false));
    const double secondHalf = Median(Half(ratios, true));
    const double halvesApart = std::abs(firstHalf - secondHalf) / std::min(firstHalf, secondHalf);
    const double bareSpread =
        bench::Percentile(oneBareMs, 0.9) / std::max(bench::Percentile(oneBareMs, 0.1), 1e-6);
    if (halvesApart > 0.2 || bareSpread > 3) {
        std::printf(
            "DISTURBED: the halves' ratios %.2f and %.2f, the exchange's p90/p10 %.1f: another "
            "load on the machine; run it again\n",
            firstHalf, secondHalf, bareSpread);
    } else {
        std::printf("steady: the halves' ratios %.2f and %.2f, the exchange's p90/p10 %.1f\n",
                    firstHalf, secondHalf, bareSpread);
    }
    // Fldigi's values do not change between the rounds measured: these are steady ticks.
    std::printf(
        "window calls per steady tick (medians): %.0f searches, %.0f messages (%.0f to other "
        "processes, most %.0f), %.0f other calls; %.0f messages to the window's own controls "
        "(most %.0f)\n",
        Median(searches), Median(sent), Median(crossing), bench::Percentile(crossing, 1.0),
        Median(others), Median(own), bench::Percentile(own, 1.0));

    // Requests that reach the simulator per tick, nothing else asking meanwhile.
    constexpr int kCountedTicks = 100;
    const std::int32_t before = requestCount();
    for (int i = 0; i < kCountedTicks; ++i) app::TimerTimer();
    // The round handed by the last tick is still under way: one more makes it count.
    companions::TakeFldigiRound(kWaitLimitMs);
    const std::int32_t after = requestCount() - 1;  // the count's own request
    std::printf("requests fldigi-sim received per tick: %.2f\n",
                static_cast<double>(after - before) / kCountedTicks);

    // Processor time of ticks against that of bare exchanges, one each, in alternating
    // blocks so that both see the same machine. Wine counts it in steps of 10 ms: the
    // blocks add up to seconds.
    double tickThread = 0, tickProcess = 0, bareThread = 0;
    int polled = 0;
    for (int block = 0; block < std::max(1, count / kCpuBlock); ++block) {
        const double t0 = bench::ThreadCpuMs(), p0 = bench::ProcessCpuMs();
        for (int i = 0; i < kCpuBlock; ++i) app::TimerTimer();
        companions::TakeFldigiRound(kWaitLimitMs);  // the worker's last round in the block
        const double t1 = bench::ThreadCpuMs(), p1 = bench::ProcessCpuMs();
        for (int i = 0; i < kCpuBlock; ++i) oneBare();
        const double t2 = bench::ThreadCpuMs();
        tickThread += t1 - t0;
        tickProcess += p1 - p0;
        bareThread += t2 - t1;
        polled += kCpuBlock;
    }
    const double bareCpu = bareThread / polled;
    std::printf(
        "processor time per tick: window thread %.3f ms, whole process %.3f ms (%.3f %% of one "
        "core at one tick per 500 ms); one bare exchange %.3f ms\n",
        tickThread / polled, tickProcess / polled, tickProcess / polled / 5.0, bareCpu);
    std::printf(
        "ratios to one bare exchange's processor time: window thread %.2f, whole process "
        "%.2f\n",
        bareCpu > 0 ? tickThread / polled / bareCpu : 0.0,
        bareCpu > 0 ? tickProcess / polled / bareCpu : 0.0);
    return 0;
}
