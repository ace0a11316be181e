// A JobRunner with a thread of its own. A job that throws ends only itself. Destroyed
// without Stop, the runner takes no more jobs, runs those already handed, and ends its
// thread; after a Stop that did not see the thread end in time, the thread is left to
// the end of the process (it holds what it runs on itself).
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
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

    void Hand(Job job) override;
    std::vector<Job> TakeWaiting() override;
    bool Stop(std::chrono::steady_clock::time_point by) override;
    // Whether the thread has run its last job: false while a job is under way after a Stop
    // gave up on it, when the process should end without running its static destructors,
    // which the job may still be using.
    bool Ended();

  private:
    // Shared with the thread, which may outlive the runner.
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable ended;
        std::deque<Job> jobs;
        bool ending = false;
        bool done = false;  // the thread has run its last job
    };
    static void Run(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::thread thread_;  // last: it runs on the queue
};

}  // namespace platform
