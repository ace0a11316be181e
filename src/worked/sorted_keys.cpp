/*
 * Keeps the vector ascending and free of repeats, which the binary search in Contains relies on.
 */
#include "worked/sorted_keys.h"

#include <algorithm>

namespace worked {

void SortedKeys::Insert(std::vector<std::uint64_t> keys) {
    std::sort(keys.begin(), keys.end());
    const auto old = static_cast<std::ptrdiff_t>(keys_.size());
    keys_.insert(keys_.end(), keys.begin(), std::unique(keys.begin(), keys.end()));
    // Both runs are sorted by now: 2 5 held and 3 5 added become 2 3 5 5, then 2 3 5.
    std::inplace_merge(keys_.begin(), keys_.begin() + old, keys_.end());
    keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
}

bool SortedKeys::Contains(std::uint64_t key) const {
    return std::binary_search(keys_.begin(), keys_.end(), key);
}

}  // namespace worked
