// Work handed away from the window's thread: jobs run one after another, each after every
// job handed before it. The program hands its exchange with Fldigi to one (a thread of its
// own, thread_job_runner.h); without one set, the jobs run on the caller's thread at once,
// as the native tests have them.
#pragma once

#include <functional>

namespace platform {

class JobRunner {
  public:
    virtual ~JobRunner() = default;
    virtual void Hand(std::function<void()> job) = 0;
};

}  // namespace platform
