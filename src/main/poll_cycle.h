// The 500 ms tick that moves data from Fldigi and MRP40 into the receive panel and
// into the logger's new-QSO window.
#pragma once

#include <cstdint>
#include <optional>

#include "companions/fldigi_exchange.h"

namespace app {

// How long a tick waits for the round of reads it has just handed to Fldigi's worker:
// Fldigi on this machine answers in a few milliseconds; a slower answer is used by a later
// tick.
inline constexpr std::uint32_t kFreshRoundWaitMs = 25;
// While no MRP40 runs, a tick in so many looks for its window.
inline constexpr unsigned kMrp40LookEveryTicks = 4;

void TimerTimer();

// The parts of a tick, in the order TimerTimer runs them.
// What the tick's start learnt of Fldigi for its Fldigi stage.
struct FldigiTick {
    bool fldigiRuns = false;                       // its window is there
    bool handed = false;                           // this tick's round of reads went to the worker
    std::optional<companions::FldigiRound> round;  // a round finished since the last tick
};

void KeepOnTopStage();
FldigiTick HandFldigiReads();
void Mrp40Stage();
void LogbookStage();
void FldigiStage(FldigiTick tick);

}  // namespace app
