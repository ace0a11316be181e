/*
 * Gives each name its place in the list as its id, so an id stays good until the list is cleared.
 */
#include "worked/name_ids.h"

#include <algorithm>
#include <limits>

#include "text/ascii_case.h"

namespace worked {

std::optional<NameId> NameIds::Find(std::string_view name) const {
    const auto it = std::find_if(names_.begin(), names_.end(), [name](const std::string& known) {
        return text::SameIgnoringCase(known, name);
    });
    if (it == names_.end()) return std::nullopt;
    return static_cast<NameId>(it - names_.begin());
}

NameId NameIds::Add(std::string_view name) {
    if (const auto known = Find(name)) return *known;
    constexpr std::size_t kLast = std::numeric_limits<NameId>::max();
    // With 65,536 names held, ids 0 to 65,535 are all taken; a larger index would wrap to 0.
    if (names_.size() > kLast) return static_cast<NameId>(kLast);
    names_.emplace_back(name);
    return static_cast<NameId>(names_.size() - 1);
}

}  // namespace worked
