/*
 * Finds the contest window's two exchange edits by stepping down its nested panels, and writes a
 * text into either one. The window is looked up afresh on each call and no handle is kept, so a
 * reopened window needs no reset. The two walks share their first two steps and part at the third.
 * A missing level gives 0, which passes through the remaining steps.
 */
#include "logger/logger_contest.h"

#include "logger/logger_walk.h"
#include "platform/platform.h"

namespace logger {

namespace {

platform::WindowHandle ContestWindow() {
    return platform::Windows().FindWindowA(kContestClass, nullptr);
}

// Positions count siblings of one class. No step asks for more than the second, so a level with a
// single panel gives 0 and not that panel again.
platform::WindowHandle HeardEditIn(platform::WindowHandle window) {
    const platform::WindowHandle a = ChildOfClass(window, kPanelClass, 1);
    const platform::WindowHandle b = ChildOfClass(a, kPanelClass, 2);
    const platform::WindowHandle c = ChildOfClass(b, kPanelClass, 2);
    const platform::WindowHandle d = ChildOfClass(c, kPanelClass, 2);
    const platform::WindowHandle dock = ChildOfClass(d, "TTBDock", 1);
    const platform::WindowHandle tool = ChildOfClass(dock, "TTBToolWindow", 1);
    const platform::WindowHandle panel = ChildOfClass(tool, kPanelClass, 1);
    return ChildOfClass(panel, "TdxEdit", 1);
}

platform::WindowHandle WorkedEditIn(platform::WindowHandle window) {
    const platform::WindowHandle a = ChildOfClass(window, kPanelClass, 1);
    const platform::WindowHandle b = ChildOfClass(a, kPanelClass, 2);
    const platform::WindowHandle c = ChildOfClass(b, kPanelClass, 1);
    // Searching on from the first group box reaches the second, which holds the edit.
    const platform::WindowHandle first = FindChild(c, 0, "TGroupBox");
    // The class is spelt with a small b here; class names match regardless of case.
    const platform::WindowHandle second = FindChild(c, first, "TGroupbox");
    return ChildOfClass(second, "TDBEdit", 1);
}

}  // namespace

bool ContestWindowOpen() { return ContestWindow() != 0; }

platform::WindowHandle ContestHeardEdit() {
    const platform::WindowHandle window = ContestWindow();
    return window == 0 ? 0 : HeardEditIn(window);
}

platform::WindowHandle ContestWorkedEdit() {
    const platform::WindowHandle window = ContestWindow();
    return window == 0 ? 0 : WorkedEditIn(window);
}

bool SetContestExchHrd(const std::string& exchange) {
    const platform::WindowHandle window = ContestWindow();
    if (window == 0) return false;
    return SendLoggerText(HeardEditIn(window), exchange);
}

// False means no contest window, a missing edit or no answer in time.
bool SetContestExchWkd(const std::string& exchange) {
    const platform::WindowHandle window = ContestWindow();
    if (window == 0) return false;
    return SendLoggerText(WorkedEditIn(window), exchange);
}

}  // namespace logger
