// Fldigi's logbook folder watched (platform::Current().logbookWatch), so that a QSO Fldigi
// appends is taken and saved at once instead of at the next tick, while an idle bridge is
// woken by nothing; and a whole read of a log or an index made from one, done on another
// thread, taken as soon as it is done. The tick stays the fallback: while the watch cannot
// be set (the folder is not there yet, no watch backend) or nothing can be posted to the
// window's thread (no platform::Current().windowPost), nothing changes but the delay.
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

// The watch stopped and forgotten, and the stage too: a job's wake that comes later (a
// message box at the program's end runs messages) takes and presses nothing after the
// close's read mark (the program's end, tests).
void ResetLogbookWake();

// The stage a job's wake runs on the window's thread: the one the tick runs, which takes
// what the logbook's and the export's jobs found. Set before the first log is read, and
// again after ResetLogbookWake.
void SetLogbookStage(std::function<void()> stage);
// From any thread, when a job whose result the stage takes is done: the stage runs soon on
// the window's thread.
void WakeLogbookStage();

}  // namespace app
