// Fldigi's remote procedures, one operation each, over its XML-RPC server, the tick's
// reads in one exchange, and the test whether Fldigi is running. Failures give an empty
// text, 0 or false and are not reported; the link record tells them apart.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_system.h"

namespace companions {

// Fldigi's XML-RPC server port unless Fldigi was started with --xmlrpc-server-port.
inline constexpr std::uint16_t kDefaultFldigiPort = 7362;

// The port every operation posts to on this machine; kDefaultFldigiPort at start.
void SetFldigiPort(std::uint16_t port);
std::uint16_t FldigiPort();
// "http://127.0.0.1:<port>/RPC2": Fldigi's XML-RPC server listens on IPv4 only.
std::string FldigiEndpoint();

// How the latest exchange with Fldigi ended.
enum class FldigiAnswer {
    kNone,      // no exchange yet
    kAnswered,  // Fldigi answered with a value
    kFault,     // Fldigi answered with a fault
    kRefused,   // nothing listens on the port
    kNoAnswer,  // connected, but no complete reply in time, or a broken one
};

// The link record: what the operations learnt of Fldigi, for the tick to read once.
// The operations themselves keep their silent results.
struct FldigiLinkRecord {
    FldigiAnswer last = FldigiAnswer::kNone;
    std::int32_t faultCode = 0;  // of the latest fault, else 0
    std::string faultText;       // of the latest fault, else empty
    bool everAnswered = false;
    std::uint32_t lastAnsweredTick = 0;  // the clock's TickCount when Fldigi last answered
};
const FldigiLinkRecord& FldigiLink();

// After an exchange Fldigi left unanswered, the tick's reads (FldigiPollAll and the
// single getters) are skipped for this long, with their failure results, so a stalled
// Fldigi holds the window for one exchange limit every few seconds, not on every tick.
// A refused connection ends at once and needs no pause. The operator's commands are
// always tried.
inline constexpr std::uint32_t kFldigiBackOffMs = 3000;
// A server that answers system.multicall with a fault or without an array (one that lacks
// it, or one that faults every call for a while) is read one call per operation; the
// batch is tried again after an exchange that was not answered (the server may have been
// restarted or replaced) and when this long has passed: one exchange more every 10 s for
// a server without it, back to one exchange a tick soon after a passing fault.
inline constexpr std::uint32_t kFldigiBatchRetryMs = 10 * 1000;

// The link record, the back-off, the batch's state and FldigiWindow back to their start
// values, and the XML-RPC client's last-call record and reply wait limit with them; the
// port stays.
void ResetFldigiRpc();

// Fldigi's main window as the latest FldigiRunning found it; 0 when none was found.
extern platform::WindowHandle FldigiWindow;

// A top-level window of class "fldigi", whatever its title; refreshes FldigiWindow.
bool FldigiRunning();

std::string FldigiGetTrxStatus();  // "rx", "tx", ...
// The frequency in the unit Fldigi sends (kHz), read with the regional decimal
// separator, or with "." when Fldigi's text is a plain decimal number; else 0.
double FldigiGetFrequency();
std::string FldigiGetCall();
std::string FldigiGetName();
std::string FldigiGetQth();
std::string FldigiGetLocator();
std::string FldigiGetRstIn();
std::string FldigiGetRstOut();
bool FldigiGetReverse();
void FldigiSetReverse(bool on);
// The modem's name without any "-" or "_".
std::string FldigiGetModemName();
void FldigiClearRx();
bool FldigiClearLog();
// The receive text that is new since the last call, as Fldigi's bytes.
std::string FldigiGetRxData();

// Which of the reads that depend on the settings a tick makes.
struct FldigiTickWants {
    bool frequency = true;
    bool modemName = true;
};

// What one tick reads, each value as its single operation above gives it (the same
// failure results; a value not wanted stays at its failure result).
struct FldigiTickValues {
    std::string trxStatus;
    bool reverse = false;
    double frequency = 0;
    std::string modemName;
    std::string rxData;
    std::string call, name, qth, locator, rstIn, rstOut;
};

// The tick's reads in the order trx status, reverse, frequency, modem name, receive
// text, call, name, QTH, locator, RST in, RST out: one system.multicall exchange, or one
// exchange per read with a server that lacks it. A fault in one place is that read's
// failure; an exchange that fails is every read's failure.
FldigiTickValues FldigiPollAll(const FldigiTickWants& wants);

}  // namespace companions
