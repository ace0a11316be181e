// The 500 ms tick that moves data from Fldigi and MRP40 into the receive panel and
// into the logger's new-QSO window.
#pragma once

namespace app {

void TimerTimer();

// The parts of a tick, in the order TimerTimer runs them.
void KeepOnTopStage();
void Mrp40Stage();
void FldigiStage();
void LogbookStage();

}  // namespace app
