// AppState: what the main window's handlers share among themselves (the poll cycle, the
// receive panel, the copy menu). It is one holder of the program's state among several:
// the modules below keep their own (the Fldigi link, MRP40's reading, the launcher, the
// logger's pause, the settings store), and ResetProgramState (main/program_reset.h) puts
// every holder back at once. Everything here runs on the GUI thread; nothing needs a lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "main/logger_writes.h"
#include "platform/ui.h"

namespace app {

inline constexpr std::int32_t kReceivingOff = 2147483647;

// The decoder that sent a stretch of the pending text: the bytes from the previous run's
// end up to this one's.
struct PendingRxRun {
    platform::ui::TextSource source;
    std::size_t end;
};

struct AppState {
    std::string PendingRxText;                   // received text waiting to be shown, as UTF-8
    std::vector<PendingRxRun> PendingRxSources;  // which decoder sent which of it
    std::int32_t RxHoldTicks = 0;                // > 0: hold received text back
    std::string SelectedWord;                    // the word the copy menu writes
    bool ReverseOn = false;                      // Fldigi's reverse setting, last read
    std::string CurrentBand;                     // band from the last frequency, may be empty
    bool LastWasLineBreak = false;               // receive panel: last byte closed a line
    bool WordPickArmed = false;                  // a double-click waits for its release
    std::string ProgramDir;                      // executable's folder, with trailing delimiter
    std::string ProfileDir;                      // the user's profile folder, may be empty
    LoggerWrites LoggerWritten{};                // what the bridge last wrote into Torvel's fields
};

AppState& State();
// Back to the start values (tests).
void ResetState();

}  // namespace app
