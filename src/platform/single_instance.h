// One running copy of the program per desktop session.
#pragma once

#include <string>

namespace platform {

class SingleInstance {
  public:
    virtual ~SingleInstance() = default;
    // Claims the name for this process until it ends; false when another running process
    // holds it already.
    virtual bool Claim(const std::string& name) = 0;
};

}  // namespace platform
