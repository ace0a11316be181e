// Latency of one XML-RPC call, CallString("main.get_trx_status"), next to a bare HTTP/1.0
// exchange of the same request bytes over a plain Winsock socket against the same server
// in the same run. The two are measured alternately; median, p99 and their ratio are
// printed.
//   win_call --port N   against a server on 127.0.0.1:N (Fldigi or its simulator)
//   win_call --self     against a loopback server started inside this program
//   --count K           exchanges of each kind (default 2000)
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../tests/loopback_http_server_fldigi.h"
#include "bare_exchange.h"
#include "xmlrpc/http_post.h"
#include "xmlrpc/request_builder.h"
#include "xmlrpc_calls.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kMethod[] = "main.get_trx_status";
constexpr int kMaxCount = 100000;
// Warm-up rounds take the loop indices -50 to -1; they run and are checked like the others, but
// their times are dropped.
constexpr int kWarmUp = 50;
// One limit for both kinds of exchange, so neither is allowed to wait longer than the other.
constexpr std::uint32_t kWaitLimitMs = 5000;

struct Options {
    int port = 0;
    bool self = false;
    int count = 2000;
};

// Returns false for an unknown argument, for a --port or --count that comes last without its
// value, and for numbers out of range. A repeated option keeps its last value.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--self") {
            options.self = true;
        } else if ((arg == "--port" || arg == "--count") && i + 1 < argc) {
            // The increment consumes the value, so the loop does not read it as an option. Text
            // that is not a number becomes 0, which the range checks below refuse.
            const int value = std::atoi(argv[++i]);
            (arg == "--port" ? options.port : options.count) = value;
        } else {
            return false;
        }
    }
    if (options.count < 1 || options.count > kMaxCount) return false;
    // With --self the port is not checked, because main replaces it with the loopback server's
    // own.
    return options.self || (options.port > 0 && options.port < 65536);
}

// Gives back exit code 1, so main can report and leave in one statement; wrong usage exits with 2
// instead.
int Fail(const char* what) {
    std::fprintf(stderr, "win_call: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: win_call (--port N | --self) [--count K (1..%d)]\n",
                     kMaxCount);
        return 2;
    }
    // Declared before the server, so it is destroyed after it.
    loopback::SocketLibrary library;
    std::unique_ptr<loopback::LoopbackHttpServer> server;
    if (options.self) {
        server = std::make_unique<loopback::LoopbackHttpServer>(
            loopback::fldigi::MethodTable({{kMethod, loopback::fldigi::StringValue("rx")}}));
        if (!server->Listening()) return Fail("cannot start the loopback server");
        options.port = server->Port();
    }
    // The port is below 65536 when it comes from the command line, so the cast keeps its value.
    const auto port = static_cast<std::uint16_t>(options.port);
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/RPC2";
    const std::string body = xmlrpc::BuildRequest(kMethod, "", "");
    // Built once, ahead of the loop, so the bare exchange's time holds no work of composing the
    // request.
    const std::string message =
        xmlrpc::BuildPostHead(*xmlrpc::ParseHttpUrl(url), body.size()) + body;
    xmlrpc::SetReplyWaitLimitMsForTests(kWaitLimitMs);

    std::string firstValue;
    std::vector<double> callUs;
    std::vector<double> bareUs;
    callUs.reserve(static_cast<std::size_t>(options.count));
    bareUs.reserve(static_cast<std::size_t>(options.count));
    // With --count 2000 this runs from -50 to 1999: 2050 rounds, of which 2000 are recorded.
    for (int i = -kWarmUp; i < options.count; ++i) {
        const auto t0 = Clock::now();
        const std::string value = xmlrpc::CallString(url, kMethod);
        // Ends the first interval and starts the second; anything placed between the two calls
        // would be charged to one of them.
        const auto t1 = Clock::now();
        const std::string reply = bench::BareExchange(port, message, kWaitLimitMs);
        const auto t2 = Clock::now();
        // The checks wait until t2 is taken, so they count in neither time. One failure ends the
        // run without figures.
        if (xmlrpc::LastCallFailed) return Fail("CallString failed");
        // An empty reply fails here too, since find then gives npos, not 0.
        if (reply.find("HTTP/1.") != 0) return Fail("the bare exchange failed");
        if (firstValue.empty()) firstValue = value;
        if (i < 0) continue;
        callUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        bareUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }

    const double callMedian = bench::Percentile(callUs, 0.5);
    const double callP99 = bench::Percentile(callUs, 0.99);
    const double bareMedian = bench::Percentile(bareUs, 0.5);
    const double bareP99 = bench::Percentile(bareUs, 0.99);
    std::printf("server 127.0.0.1:%d (%s), %d exchanges of each kind, value \"%s\"\n", options.port,
                options.self ? "in this program" : "outside", options.count, firstValue.c_str());
    std::printf("CallString(\"%s\"): median %8.1f us   p99 %8.1f us\n", kMethod, callMedian,
                callP99);
    std::printf("bare HTTP/1.0 exchange:            median %8.1f us   p99 %8.1f us\n", bareMedian,
                bareP99);
    // The ratio divides the two medians, and the two p99s, rather than taking percentiles of
    // per-round ratios: medians of 150 and 100 us print 1.50.
    std::printf("ratio CallString / bare:           median %8.2f      p99 %8.2f\n",
                callMedian / bareMedian, callP99 / bareP99);
    return 0;
}
