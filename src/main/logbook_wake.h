// Fldigi's logbook folder watched (platform::Current().logbookWatch), so that a QSO Fldigi
// appends is taken and saved at once instead of at the next tick, while an idle bridge is
// woken by nothing. The tick stays the fallback: while the watch cannot be set (the folder
// is not there yet, no watch backend) nothing changes but the delay.
#pragma once

#include <functional>
#include <string>

namespace app {

// Keeps the folder of the logbook at that path watched, setting the watch again when the
// path's folder changed, appeared, or the watch ended; each wake runs onWake. Cheap when the
// watch stands: called at every tick.
void KeepLogbookWatched(const std::string& logbookPath, std::function<void()> onWake);

// The watch stopped and forgotten (the program's end, tests).
void ResetLogbookWake();

}  // namespace app
