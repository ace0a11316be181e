// A set of packed 64-bit keys as one sorted vector: 8 bytes a key and no node per key,
// for the hundreds of thousands of QSOs of a log. Keys come in batches, each merged in
// once, since a log is read in runs of many records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace worked {

class SortedKeys {
  public:
    // Adds the keys (in any order, repeats and keys already there allowed).
    void Insert(std::vector<std::uint64_t> keys);
    bool Contains(std::uint64_t key) const;
    std::size_t Size() const { return keys_.size(); }
    void Clear() { keys_ = {}; }
    std::size_t MemoryBytes() const { return keys_.capacity() * sizeof(std::uint64_t); }

  private:
    std::vector<std::uint64_t> keys_;
};

}  // namespace worked
