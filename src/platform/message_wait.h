// Waiting on the GUI thread without freezing the window.
#pragma once

#include <cstdint>

namespace platform {

// Lets the toolkit process messages until at least milliseconds have passed on the
// 32-bit tick counter (a wrap of the counter does not prolong the wait). Timer events
// and other handlers run to completion inside it.
void WaitProcessingMessages(std::uint32_t milliseconds);

}  // namespace platform
