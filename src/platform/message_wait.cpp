/*
 * Processes GUI messages at least once, even for a zero wait, sleeping 1 ms between rounds until
 * time is up.
 */
#include "platform/message_wait.h"

#include "platform/platform.h"

namespace platform {

void WaitProcessingMessages(std::uint32_t milliseconds) {
    const std::uint32_t start = Ticks().TickCount();
    do {
        Gui().ProcessMessages();
        if (static_cast<std::uint32_t>(Ticks().TickCount() - start) >= milliseconds) break;
        Ticks().Sleep(1);
    } while (true);
}

}  // namespace platform
