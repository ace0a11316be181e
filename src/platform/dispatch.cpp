/*
 * Runs an event handler and turns what it throws into an error message box; an empty handler is
 * skipped.
 */
#include "platform/dispatch.h"

#include <exception>
#include <string>

#include "platform/application_title.h"
#include "platform/platform.h"

namespace platform::ui {

namespace {

void Report(const std::string& text) {
    // Without a toolkit the text is dropped.
    if (Current().toolkit) Gui().ShowMessage(text, ApplicationTitle(), MessageIcon::kError);
}

}  // namespace

void Dispatch(const std::function<void()>& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& e) {
        Report(e.what());
    } catch (...) {
        Report("Unknown error");
    }
}

}  // namespace platform::ui
