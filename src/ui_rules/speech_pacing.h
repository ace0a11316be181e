// How much of a flood of received text a screen reader is told. A reader that is sent an
// event for every line a decoder writes falls behind and hangs on to the past; so changes
// of the text are told at most once an interval (those in between are owed and told once
// the interval is over), and new lines are spoken one by one only while few arrive at a
// time: a burst is one summary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui_rules {

// Times are a millisecond tick counter, taken modulo 2^32 as GetTickCount gives it.
class ChangePacing {
  public:
    explicit ChangePacing(std::uint32_t intervalMs) : interval_(intervalMs) {}
    // A change at now: true when it is to be told now; false when it waits, owed.
    bool Changed(std::uint32_t now);
    // The owed change, told when its time has come: true when it is to be told now.
    bool Due(std::uint32_t now);
    // Milliseconds until the owed change is due; nothing when none is owed.
    std::optional<std::uint32_t> OwedIn(std::uint32_t now) const;

  private:
    bool Passed(std::uint32_t now) const { return !told_ || now - lastTold_ >= interval_; }
    std::uint32_t interval_;
    bool told_ = false;
    std::uint32_t lastTold_ = 0;
    bool owed_ = false;
};

// The lines spoken one by one when no more than this many arrive together.
inline constexpr std::size_t kLinesSpokenSingly = 3;

// What to say of the lines completed since the last telling: each line that holds more
// than blanks, or, when more than kLinesSpokenSingly such lines came, one summary
// ("12 lines received").
std::vector<std::string> LineAnnouncements(const std::vector<std::string>& lines);

}  // namespace ui_rules
