/*
 * Limits how often text changes are told, and condenses bursts of lines. Changed either tells a
 * change or marks it owed; Due later settles that debt through Changed, which also restarts the
 * interval.
 */
#include "ui_rules/speech_pacing.h"

#include <algorithm>

namespace ui_rules {

bool ChangePacing::Changed(std::uint32_t now) {
    if (Passed(now)) {
        told_ = true;
        lastTold_ = now;
        owed_ = false;
        return true;
    }
    owed_ = true;
    return false;
}

bool ChangePacing::Due(std::uint32_t now) {
    if (!owed_ || !Passed(now)) return false;
    return Changed(now);
}

std::optional<std::uint32_t> ChangePacing::OwedIn(std::uint32_t now) const {
    if (!owed_) return std::nullopt;
    // A debt arises only after a first telling, so lastTold_ is set. Unsigned subtraction survives
    // the counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const std::uint32_t since = now - lastTold_;
    return since >= interval_ ? 0 : interval_ - since;
}

std::vector<std::string> LineAnnouncements(const std::vector<std::string>& lines) {
    std::vector<std::string> spoken;
    for (const std::string& line : lines) {
        const bool blank = std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
        if (!blank) spoken.push_back(line);
    }
    if (spoken.size() <= kLinesSpokenSingly) return spoken;
    return {std::to_string(spoken.size()) + " lines received"};
}

}  // namespace ui_rules
