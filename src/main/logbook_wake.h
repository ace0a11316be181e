// Fldigi's logbook folder watched (platform::Current().logbookWatch), so that a QSO Fldigi
// appends is taken and saved at once instead of at the next tick, while an idle bridge is
// woken by nothing. The tick stays the fallback: while the watch cannot be set (the folder
// is not there yet, no watch backend) nothing changes but the delay.
#pragma once

#include <functional>
#include <string>

namespace app {

// Keeps the folder of the logbook at that path watched while the logbook is there, setting
// the watch again when the path's folder changed or the watch ended, and once the logbook is
// back after it went (its folder may have gone with it, and a watch on a folder that went
// may never wake); each wake runs onWake. Cheap when the watch stands: called at every tick.
void KeepLogbookWatched(const std::string& logbookPath, bool logbookThere,
                        std::function<void()> onWake);

// The watch stopped and forgotten (the program's end, tests).
void ResetLogbookWake();

}  // namespace app
