// A set of 64-bit digests (of QSO keys, of calls, of records) kept in 8 bytes each: a
// logbook or a TakenQsos.txt of 100,000 QSOs costs under a megabyte per set. New digests
// wait in a short unsorted run until it is merged, so adding one never re-sorts or copies
// the set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

class DigestSet {
  public:
    bool Contains(std::uint64_t digest) const;
    void Insert(std::uint64_t digest);
    // Many at once (a whole logbook, a whole file of keys): one sort.
    void InsertMany(std::vector<std::uint64_t> digests);
    std::size_t Size() const { return sorted_.size() + recent_.size(); }
    void Clear();
    // How many of this set's digests other lacks.
    std::size_t CountMissingFrom(const DigestSet& other) const;
    // The set as a sorted run (the recent ones merged in), and the set made of one.
    const std::vector<std::uint64_t>& Sorted();
    void AssignSorted(std::vector<std::uint64_t> sorted);

  private:
    void Merge();

    static constexpr std::size_t kRecentRun = 128;
    std::vector<std::uint64_t> sorted_;
    std::vector<std::uint64_t> recent_;  // unsorted, not in sorted_
};

}  // namespace app
