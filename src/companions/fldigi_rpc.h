// Fldigi's remote procedures as the program uses them: the tick's reads in one exchange,
// the operator's commands, and the test whether Fldigi is running. All of them go through
// the link (fldigi_link.h), which keeps the record of how the exchanges ended; failures
// are not reported here.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>

#include "companions/fldigi_link.h"
#include "platform/window_system.h"

namespace companions {

// The window class of Fldigi's main window, whatever its title.
inline constexpr const char* kFldigiWindowClass = "fldigi";

// Fldigi's main window as the latest FldigiRunning found it; 0 when none was found.
extern platform::WindowHandle FldigiWindow;

// A top-level window of class kFldigiWindowClass; refreshes FldigiWindow.
bool FldigiRunning();

// The reads a tick can make, in the order it makes them.
enum class FldigiRead : std::size_t {
    kTrxStatus,
    kReverse,
    kFrequency,
    kModemName,
    kRxText,
    kCall,
    kName,
    kQth,
    kLocator,
    kRstIn,
    kRstOut,
};
inline constexpr std::size_t kFldigiReadCount = 11;
using FldigiReads = std::bitset<kFldigiReadCount>;

// The reads of a tick: all of them, the frequency and the modem name as the settings ask.
FldigiReads TickReads(bool frequency, bool modemName);
// Just the one read.
FldigiReads OnlyRead(FldigiRead read);

// What one tick read. A value is there only when Fldigi answered that read with one;
// nothing when it was not asked, the exchange failed or the read's place held a fault.
struct FldigiTickValues {
    std::optional<std::string> trxStatus;  // "rx", "tx", ...
    std::optional<bool> reverse;
    // In the unit Fldigi sends (kHz); read with the regional decimal separator, or with
    // "." or "," when Fldigi's text is a plain decimal number; nothing when it is none.
    std::optional<double> frequency;
    std::optional<std::string> modemName;  // PlainModemName
    // The receive text that is new since the last read, decoded into UTF-8 as Fldigi shows
    // it (fldigi_rx_text.h); a character the reply cut off waits in the link for the next.
    std::optional<std::string> rxText;
    std::optional<std::string> call, name, qth, locator, rstIn, rstOut;
};

// A modem name of Fldigi's as the bridge's mode table knows it: without any "-" or "_"
// ("BPSK-31" gives "BPSK31"), whether Fldigi tells it or its logbook holds it.
std::string PlainModemName(std::string name);

// The reads asked for, in FldigiRead's order: one system.multicall exchange, or one
// exchange per read with a server that lacks it; nothing while the link pauses after a
// stall. All its exchanges together end within one exchange's limit
// (xmlrpc::ReplyWaitLimitMs); reads not made by then fail, as after a stall.
FldigiTickValues FldigiPollAll(const FldigiReads& reads);

// Fldigi's own log fields that the operator can fill from the bridge.
enum class FldigiLogField { kCall, kName, kQth, kLocator, kRstIn, kRstOut };
inline constexpr std::size_t kFldigiLogFieldCount = 6;
// What each of them holds (UTF-8, as Fldigi keeps its fields), in FldigiLogField's order.
using FldigiLogValues = std::array<std::string, kFldigiLogFieldCount>;

// The operator's commands, tried whatever the pause says.
void FldigiSetReverse(bool on);
// Writes the text (UTF-8, as Fldigi keeps its fields) into one of Fldigi's log fields.
void FldigiSetLogField(FldigiLogField field, const std::string& text);
void FldigiClearRx();
// Fldigi's own answer: true when it says it cleared the fields.
bool FldigiClearLog();
// After a save: empties each of Fldigi's log fields only while it still holds the saved
// QSO's value (the call with letter case and blanks aside) or nothing, so that a next
// call, name or report the operator has begun to enter stays. The fields are read in one
// exchange with the tick's own reads; log.clear when every field is still the QSO's, else
// one log.set_* per field. Nothing is written when they cannot be read.
void FldigiClearLogHolding(const FldigiLogValues& saved);

// The link and FldigiWindow back to their start values; the port stays.
void ResetFldigiRpc();

}  // namespace companions
