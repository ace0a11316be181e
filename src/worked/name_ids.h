// Small numbers for the few names of one kind a log holds (its bands, its modes), so a
// QSO key holds 2 bytes for each. Letter case does not count: "20m" is "20M".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace worked {

using NameId = std::uint16_t;

class NameIds {
  public:
    std::optional<NameId> Find(std::string_view name) const;
    // A name past the 65,535th shares the last id with every later one.
    NameId Add(std::string_view name);
    void Clear() { names_.clear(); }
    std::size_t MemoryBytes() const { return names_.capacity() * sizeof(std::string); }

  private:
    std::vector<std::string> names_;
};

}  // namespace worked
