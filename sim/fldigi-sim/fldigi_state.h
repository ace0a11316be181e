// What the simulated Fldigi knows: its dial, modem, transmit and reverse state, the six
// log fields, the receive text, and the simulator's own switches and counters. The
// server thread changes it, the window shows it; one lock guards it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fault_mode.h"

namespace fldigi_sim {

// Fldigi's log fields; a clear (log.clear, or a save with "clear log fields on save")
// leaves them as fldigi does: empty, the reports 599.
struct LogFields {
    std::string call, name, qth, locator, rstIn = "599", rstOut = "599";
    // When the call was last entered (UTC "HHMM" and "YYYYMMDD"), as fldigi's time-on field.
    std::string timeOn, dateOn;
};

// One logbook record: its fields in the order they are written.
using LogRecord = std::vector<std::pair<std::string, std::string>>;

struct SimState {
    double dialHz = 14070000;
    std::string logFrequency = "14071.500";  // kHz, what log.get_frequency answers
    std::string modem = "BPSK31";
    bool transmitting = false;
    bool reverse = false;
    LogFields log;

    std::string rxQueue;  // bytes that the next rx.get_data hands out
    std::string rxShown;  // the receive pane: what was queued since text.clear_rx, capped

    FaultMode fault = FaultMode::kNone;
    int slowMs = 2000;
    bool multicall = true;  // false: system.multicall is an unknown method
    bool mainListening = false;
    int mainPort = 0;
    int controlPort = 0;
    std::string logbookPath;         // UTF-8
    std::vector<LogRecord> logbook;  // what fldigi holds: read at start, then as logged
    bool clearOnSave = false;        // fldigi's "Clear log fields on save"
    bool saveLogOnExit = true;       // fldigi.terminate without its log bit clears it
    int qsosLogged = 0;
    int openConnections = 0;

    std::uint64_t requests = 0;  // requests of Fldigi's own methods on the main port
    // The same, per method; a system.multicall also counts each method inside it.
    std::map<std::string, std::uint64_t> methodCalls;
    bool quitRequested = false;
};

// Where in the passband the simulated signal sits; the log's frequency is dial plus this.
constexpr double kAudioOffsetHz = 1500;
constexpr std::size_t kMaxRxQueueBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxRxShownBytes = 64 * 1024;

// Sets the dial and with it the log's frequency: dial plus audio offset, in kHz with three
// decimals, as Fldigi fills its log.
void SetDial(SimState& state, double hz);

// Adds received bytes to the queue and the pane; false when the queue would outgrow
// its bound.
bool QueueRx(SimState& state, std::string_view bytes);

class SharedState {
  public:
    explicit SharedState(SimState initial) : state_(std::move(initial)) {}
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mutex_); }
    SimState& Data() { return state_; }  // only while holding Lock()
    SimState Snapshot() {
        auto lock = Lock();
        return state_;
    }

  private:
    std::mutex mutex_;
    SimState state_;
};

}  // namespace fldigi_sim
