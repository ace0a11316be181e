/*
 * Keeps a due time on the toolkit's clock, renewed on switching on, on a new interval while on,
 * and on each firing.
 */
#include "platform/memory/memory_timer.h"

#include <utility>

#include "platform/dispatch.h"
#include "platform/memory/memory_toolkit.h"

namespace platform::memory {

MemoryTimer::MemoryTimer(MemoryToolkit& toolkit, std::string name, std::uint32_t intervalMs)
    : toolkit_(toolkit), name_(std::move(name)), interval_(intervalMs) {}

void MemoryTimer::SetEnabled(bool enabled) {
    if (enabled && !enabled_) {
        enabled_ = true;
        Restart();
    }
    enabled_ = enabled;
}

void MemoryTimer::SetInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    if (enabled_) Restart();
}

bool MemoryTimer::Fire() {
    if (!enabled_) return false;
    // Restarted before the handler runs, so an interval or off state set there stands.
    Restart();
    ++fireCount_;
    const ui::Callback handler = onTimer;
    ui::Dispatch(handler);
    return true;
}

bool MemoryTimer::Due(std::uint32_t now) const {
    // The signed difference survives the tick counter's wrap: due at 0xFFFFFFFE with now at 5
    // gives 7, so it is due.
    return enabled_ && interval_ > 0 && static_cast<std::int32_t>(now - dueAt_) >= 0;
}

void MemoryTimer::Restart() { dueAt_ = toolkit_.Now() + interval_; }

}  // namespace platform::memory
