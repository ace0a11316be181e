#include "platform/thread_job_runner.h"

#include <utility>

namespace platform {

ThreadJobRunner::ThreadJobRunner() : thread_([this] { Run(); }) {}

ThreadJobRunner::~ThreadJobRunner() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ThreadJobRunner::Hand(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ending_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ThreadJobRunner::Run() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // ending, and nothing left to do
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job();
        } catch (...) {
            // The next job runs all the same; whoever handed this one learns of its end
            // through what the job itself reports.
        }
    }
}

}  // namespace platform
