// The names claimed in this test process, as if each claim came from another process.
#pragma once

#include <set>
#include <string>

#include "platform/single_instance.h"

namespace platform::memory {

class MemorySingleInstance : public SingleInstance {
  public:
    bool Claim(const std::string& name) override { return held.insert(name).second; }
    std::set<std::string> held;  // a test puts a name here for a bridge that runs already
};

}  // namespace platform::memory
