// The link to Fldigi's XML-RPC server: where it listens, the one exchange every operation
// of fldigi_rpc.h goes through, and what the exchanges taught: the link record, the pause
// after a stall, whether the server takes system.multicall, and the received bytes of a
// character that one reply cut off.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "xmlrpc/exchange.h"

namespace companions {

// Fldigi's XML-RPC server port unless Fldigi was started with --xmlrpc-server-port.
inline constexpr std::uint16_t kDefaultFldigiPort = 7362;

// The port every exchange posts to on this machine; kDefaultFldigiPort at start. Set on
// the window's thread, read by the exchanges' thread.
void SetFldigiPort(std::uint16_t port);
std::uint16_t FldigiPort();
// "http://127.0.0.1:<port>/RPC2": Fldigi's XML-RPC server listens on IPv4 only.
std::string FldigiEndpoint();

// How the latest exchange with Fldigi ended.
enum class FldigiAnswer {
    kNone,      // no exchange yet
    kAnswered,  // Fldigi answered with a value
    kFault,     // Fldigi answered with a fault
    // Another kind of server answers on the port: with an HTTP status other than success
    // (a web server's 404, a proxy's 500), or, for a whole round of the tick's reads,
    // without a value for any of them (a server that faults every method, as another
    // program's XML-RPC server does for Fldigi's methods).
    kNotFldigi,
    kRefused,   // nothing listens on the port
    kNoAnswer,  // connected, but no complete reply in time, or a broken one
};

// The link record: what the exchanges learnt of Fldigi, for the tick to read once. The
// operations themselves keep their silent results.
struct FldigiLinkRecord {
    FldigiAnswer last = FldigiAnswer::kNone;
    int httpStatus = 0;                  // of the latest answer, else 0
    std::int32_t faultCode = 0;          // of the latest fault, else 0
    std::string faultText;               // of the latest fault, else empty
    bool everAnswered = false;           // as Fldigi does, at least once
    std::uint32_t lastAnsweredTick = 0;  // the clock's TickCount when Fldigi last answered
};
const FldigiLinkRecord& FldigiLink();

// After an exchange Fldigi left unanswered, the tick's reads are skipped for this long,
// with their failure results, so a stalled Fldigi holds the window for one exchange limit
// every few seconds, not on every tick. A refused connection ends at once and needs no
// pause. The operator's commands are always tried.
inline constexpr std::uint32_t kFldigiBackOffMs = 3000;
// A server that answers system.multicall with a fault or without an array (one that lacks
// it, or one that faults every call for a while) is read one call per operation; the
// batch is tried again after an exchange that was not answered (the server may have been
// restarted or replaced) and when this long has passed: one exchange more every 10 s for
// a server without it, back to one exchange a tick soon after a passing fault.
inline constexpr std::uint32_t kFldigiBatchRetryMs = 10 * 1000;

// What a request does to Fldigi. A read goes over the connection kept from the read before
// and is asked once more on a new one when Fldigi had closed that (xmlrpc::KeptConnection);
// a command, which may change what Fldigi holds, goes on a connection of its own, so that
// it is never sent twice.
enum class FldigiAsk { kRead, kCommand };

// One exchange with Fldigi: posts the request and keeps how it ended in the link record.
// An exchange that got no answer starts the pause and sends the next tick to the batch.
// An answer in the batch's places, faults included, is noted by the caller through
// NoteFldigiSlotFault, as if each place had been a call of its own. limitMs bounds it
// further where several exchanges share one budget.
xmlrpc::CallOutcome FldigiExchange(const std::string& request, FldigiAsk ask,
                                   std::uint32_t limitMs = xmlrpc::ReplyWaitLimitMs());
// From the program's end on, every exchange ends by then, whatever its own limit; one not
// begun by then is not made, and ends unanswered. Set on the window's thread.
void EndFldigiExchangesBy(std::chrono::steady_clock::time_point by);
// A fault in one place of an answered batch: the record shows it (the first one counts).
void NoteFldigiSlotFault(std::int32_t code, const std::string& text);
// A round of reads that the server answered without a value for any of them.
void NoteFldigiRoundWithoutValue();

// Whether the tick's reads wait out the pause after a stall.
bool FldigiReadsPaused();
// Whether the tick's reads go as one batch (false: one call each, for a while).
bool FldigiBatchDue();
// The server did not carry out a batch it answered: read one call each for a while.
void NoteFldigiBatchRefused();

// The bytes of a character that the end of a reply of rx.get_data cut off, waiting for
// the next reply to finish it; never shown on their own.
//
// The record, the pause, the batch's state and these bytes belong to whichever thread
// carries out the exchanges (fldigi_exchange.h); nothing else touches them meanwhile.
std::string& FldigiRxHeld();
// The operator has thrown away the text waiting to be shown: the start of a character
// that a reply cut off goes with it, so that the next reply does not finish it.
void ForgetFldigiCutCharacter();

// Another Fldigi has come (Fldigi was restarted): what the exchanges learnt of the server
// (the pause, the batch's state, the held bytes, the kept connection) is forgotten; the
// record stays until the next exchange.
void ForgetFldigiServer();

// The record, the pause, the batch's state and the held bytes back to their start values,
// with the exchange's time limit and no end; the port stays.
void ResetFldigiLink();

}  // namespace companions
