/*
 * Looks digests up by binary search in a sorted vector and by a linear scan of a short recent run,
 * which InsertMany folds into the sorted one.
 */
#include "main/digest_set.h"

#include <algorithm>

namespace app {

bool DigestSet::Contains(std::uint64_t digest) const {
    return std::binary_search(sorted_.begin(), sorted_.end(), digest) ||
           std::find(recent_.begin(), recent_.end(), digest) != recent_.end();
}

void DigestSet::Insert(std::uint64_t digest) {
    if (Contains(digest)) return;
    recent_.push_back(digest);
    // Merging at the 128th recent digest keeps the scan in Contains to 127 at most.
    if (recent_.size() >= kRecentRun) Merge();
}

void DigestSet::InsertMany(std::vector<std::uint64_t> digests) {
    digests.insert(digests.end(), recent_.begin(), recent_.end());
    recent_.clear();
    std::sort(digests.begin(), digests.end());
    const std::size_t before = sorted_.size();
    sorted_.insert(sorted_.end(), digests.begin(), digests.end());
    // Both halves must be in order here: 2,5 and 2,3 become 2,2,3,5, and unique then leaves 2,3,5.
    std::inplace_merge(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(before),
                       sorted_.end());
    sorted_.erase(std::unique(sorted_.begin(), sorted_.end()), sorted_.end());
}

void DigestSet::Clear() {
    sorted_ = {};
    recent_ = {};
}

std::size_t DigestSet::CountMissingFrom(const DigestSet& other) const {
    const auto missing = [&other](std::uint64_t digest) { return !other.Contains(digest); };
    // No digest is in both runs, so the sum counts none twice.
    return static_cast<std::size_t>(std::count_if(sorted_.begin(), sorted_.end(), missing) +
                                    std::count_if(recent_.begin(), recent_.end(), missing));
}

const std::vector<std::uint64_t>& DigestSet::Sorted() {
    if (!recent_.empty()) Merge();
    return sorted_;
}

void DigestSet::AssignSorted(std::vector<std::uint64_t> sorted) {
    // The input must already ascend: unique drops only neighbouring duplicates, and Contains
    // searches by halving.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    sorted_ = std::move(sorted);
    recent_.clear();
}

void DigestSet::Merge() {
    std::vector<std::uint64_t> recent;
    recent.swap(recent_);
    InsertMany(std::move(recent));
}

}  // namespace app
