// Fldigi's remote procedures, one operation each, over its XML-RPC server, and the test
// whether Fldigi is running. Failures give an empty text, 0 or false and are not
// reported; the last-call record of xmlrpc tells them apart.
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

// The link record and FldigiWindow back to their start values, and the XML-RPC client's
// last-call record and reply wait limit with them; the port stays.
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

}  // namespace companions
