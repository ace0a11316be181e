// The calls of a log, each kept once as its characters in one shared buffer: a call's id
// is where it begins there, so a QSO key holds 4 bytes for its call, and a call costs its
// length plus 5 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace worked {

using CallId = std::uint32_t;

class CallPool {
  public:
    // The id of a call added and committed before.
    std::optional<CallId> Find(std::string_view call) const;
    // Adds a call not yet in the pool; Find knows it from the next Commit on.
    CallId Add(std::string_view call);
    void Commit();
    void Clear();
    std::size_t MemoryBytes() const;

  private:
    std::string_view CallAt(CallId id) const;

    std::string characters_;      // each call as its length byte and its characters
    std::vector<CallId> sorted_;  // by the calls' text
    std::vector<CallId> added_;   // since the last Commit
};

}  // namespace worked
