// The 500 ms tick that moves data from Fldigi and MRP40 into the receive panel and
// into the logger's new-QSO window.
#pragma once

#include <cstdint>

namespace app {

// How long a tick waits for the round of reads it has just handed to Fldigi's worker:
// Fldigi on this machine answers in a few milliseconds; a slower answer is used by a later
// tick.
inline constexpr std::uint32_t kFreshRoundWaitMs = 25;

void TimerTimer();

// The parts of a tick, in the order TimerTimer runs them.
void KeepOnTopStage();
void Mrp40Stage();
void LogbookStage();
void FldigiStage();

}  // namespace app
