// A JobRunner with a thread of its own. A job that throws ends only itself. Destroyed, the
// runner takes no more jobs, runs those already handed, and ends its thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/job_runner.h"

namespace platform {

class ThreadJobRunner : public JobRunner {
  public:
    ThreadJobRunner();
    ~ThreadJobRunner() override;
    ThreadJobRunner(const ThreadJobRunner&) = delete;
    ThreadJobRunner& operator=(const ThreadJobRunner&) = delete;

    void Hand(std::function<void()> job) override;

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool ending_ = false;
    std::thread thread_;  // last: it runs on the members above
};

}  // namespace platform
