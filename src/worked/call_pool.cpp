/*
 * Stores call texts in one growing buffer and finds them by binary search over ids sorted by text.
 * Add only appends and notes the id; Commit merges the noted ids into the sorted list that Find
 * searches.
 */
#include "worked/call_pool.h"

#include <algorithm>
#include <limits>

namespace worked {

// The view points into characters_, so a later Add may leave it dangling.
std::string_view CallPool::CallAt(CallId id) const {
    const auto length = static_cast<unsigned char>(characters_[id]);
    return std::string_view(characters_).substr(id + 1, length);
}

std::optional<CallId> CallPool::Find(std::string_view call) const {
    const auto it =
        std::lower_bound(sorted_.begin(), sorted_.end(), call,
                         [this](CallId id, std::string_view c) { return CallAt(id) < c; });
    if (it == sorted_.end() || CallAt(*it) != call) return std::nullopt;
    return *it;
}

CallId CallPool::Add(std::string_view call) {
    // The length has to fit its single byte. After a six-character call with id 0, the next id is
    // 7.
    call = call.substr(0, std::numeric_limits<unsigned char>::max());
    const auto id = static_cast<CallId>(characters_.size());
    characters_ += static_cast<char>(call.size());
    characters_ += call;
    added_.push_back(id);
    return id;
}

void CallPool::Commit() {
    const auto byText = [this](CallId a, CallId b) { return CallAt(a) < CallAt(b); };
    std::sort(added_.begin(), added_.end(), byText);
    // Kept as an index because the insert may reallocate and invalidate iterators.
    const auto old = static_cast<std::ptrdiff_t>(sorted_.size());
    sorted_.insert(sorted_.end(), added_.begin(), added_.end());
    std::inplace_merge(sorted_.begin(), sorted_.begin() + old, sorted_.end(), byText);
    added_ = {};
}

void CallPool::Clear() { *this = CallPool(); }

std::size_t CallPool::MemoryBytes() const {
    return characters_.capacity() + (sorted_.capacity() + added_.capacity()) * sizeof(CallId);
}

}  // namespace worked
