#include "logger/logger_contest.h"

#include "logger/logger_walk.h"
#include "platform/platform.h"

namespace logger {

bool SetContestExchHrd(const std::string& exchange) {
    const platform::WindowHandle window = platform::Windows().FindWindowA(kContestClass, nullptr);
    if (window == 0) return false;
    const platform::WindowHandle a = ChildOfClass(window, kPanelClass, 1);
    const platform::WindowHandle b = ChildOfClass(a, kPanelClass, 2);
    const platform::WindowHandle c = ChildOfClass(b, kPanelClass, 2);
    const platform::WindowHandle d = ChildOfClass(c, kPanelClass, 2);
    const platform::WindowHandle dock = ChildOfClass(d, "TTBDock", 1);
    const platform::WindowHandle tool = ChildOfClass(dock, "TTBToolWindow", 1);
    const platform::WindowHandle panel = ChildOfClass(tool, kPanelClass, 1);
    return SendLoggerText(ChildOfClass(panel, "TdxEdit", 1), exchange);
}

bool SetContestExchWkd(const std::string& exchange) {
    const platform::WindowHandle window = platform::Windows().FindWindowA(kContestClass, nullptr);
    if (window == 0) return false;
    const platform::WindowHandle a = ChildOfClass(window, kPanelClass, 1);
    const platform::WindowHandle b = ChildOfClass(a, kPanelClass, 2);
    const platform::WindowHandle c = ChildOfClass(b, kPanelClass, 1);
    const platform::WindowHandle first = FindChild(c, 0, "TGroupBox");
    // The class is spelt with a small b here; class names match regardless of case.
    const platform::WindowHandle second = FindChild(c, first, "TGroupbox");
    return SendLoggerText(ChildOfClass(second, "TDBEdit", 1), exchange);
}

}  // namespace logger
