// The contest window's two exchange fields. Nothing is sent when the contest window is
// not open; each tells whether its edit got the text.
#pragma once

#include <string>

#include "platform/window_system.h"

namespace logger {

// Whether Torvel's contest window is open.
bool ContestWindowOpen();
// The exchange edits; 0 when the contest window is not open.
platform::WindowHandle ContestHeardEdit();
platform::WindowHandle ContestWorkedEdit();

bool SetContestExchHrd(const std::string& exchange);
bool SetContestExchWkd(const std::string& exchange);

}  // namespace logger
