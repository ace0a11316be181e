// The application-wide handler: every event a backend delivers runs through Dispatch,
// so an exception never crosses a system callback. It is shown in a message box with
// its text and the program goes on.
#pragma once

#include <functional>

namespace platform::ui {

void Dispatch(const std::function<void()>& handler);

}  // namespace platform::ui
