// The clear of Fldigi's log fields after a save while the operator goes on: the next call,
// a name or a report entered 0, 50, 100, 200 or 400 ms after the save, and the bridge's
// guarded clear in between (at kClearAtMs; the bridge's own comes with the tick that sees
// the save, 0 to 500 ms after it). Whichever comes first, the entry stays and the saved
// QSO's values go. The entry goes in over XML-RPC from a thread of its own, as another
// program's would; against a scripted Fldigi natively, and against the real fldigi.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "companions/fldigi_rpc.h"
#include "fldigi_reads.h"
#include "xmlrpc/exchange.h"
#include "xmlrpc/request_builder.h"

namespace guarded_clear {

using companions::FldigiLogField;
using companions::FldigiLogValues;

// The QSO just saved, as Fldigi showed it then.
inline const FldigiLogValues kSaved = {"DL1ABC", "Hans", "Berlin", "JO62QM", "579", "559"};

struct Entry {
    const char* what;
    FldigiLogField field;
    const char* value;
};
inline const Entry kEntries[] = {
    {"the next call", FldigiLogField::kCall, "OK2SLO"},
    {"a name", FldigiLogField::kName, "Petr"},
    {"a report", FldigiLogField::kRstOut, "589"},
};
inline constexpr int kDelaysMs[] = {0, 50, 100, 200, 400};
inline constexpr int kClearAtMs = 150;

inline const char* const kSetters[] = {"log.set_call",    "log.set_name",   "log.set_qth",
                                       "log.set_locator", "log.set_rst_in", "log.set_rst_out"};

inline std::size_t Index(FldigiLogField field) { return static_cast<std::size_t>(field); }

// As another program enters a field: outside the bridge's link.
inline void Enter(FldigiLogField field, const std::string& value) {
    xmlrpc::Exchange(
        companions::FldigiEndpoint(),
        xmlrpc::BuildRequest(kSetters[Index(field)], xmlrpc::BuildArgParam(value, false), {}));
}

// Fldigi's log fields as the bridge reads them.
inline FldigiLogValues Shown() {
    return {fldigi_reads::Call(),    fldigi_reads::Name(),  fldigi_reads::Qth(),
            fldigi_reads::Locator(), fldigi_reads::RstIn(), fldigi_reads::RstOut()};
}

// From the moment of the save: the entry after delayMs, the clear at kClearAtMs.
inline void EnterAndClear(const Entry& entry, int delayMs) {
    const auto saved = std::chrono::steady_clock::now();
    std::thread operatorEntry([&] {
        std::this_thread::sleep_until(saved + std::chrono::milliseconds(delayMs));
        Enter(entry.field, entry.value);
    });
    std::this_thread::sleep_until(saved + std::chrono::milliseconds(kClearAtMs));
    companions::FldigiClearLogHolding(kSaved);
    operatorEntry.join();
}

// The entry is there, and no field holds the saved QSO's value any more.
inline bool Settled(const Entry& entry, const FldigiLogValues& shown) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i == Index(entry.field) ? shown[i] != entry.value : shown[i] == kSaved[i]) return false;
    }
    return true;
}

inline std::string Describe(const FldigiLogValues& shown) {
    std::string text;
    for (const std::string& value : shown) text += "|" + value;
    return text + "|";
}

}  // namespace guarded_clear
