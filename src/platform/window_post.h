// Work handed to the window's thread from another thread, to run there among its messages
// as soon as it gets to them: what a job on another thread found is taken at once instead
// of at the next tick. Work posted once the window's thread handles no more messages never
// runs, so it must be what the tick would do anyway.
#pragma once

#include <functional>

namespace platform {

class WindowPost {
  public:
    virtual ~WindowPost() = default;
    // From any thread.
    virtual void Post(std::function<void()> work) = 0;
};

}  // namespace platform
