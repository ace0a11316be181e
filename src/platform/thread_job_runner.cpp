#include "platform/thread_job_runner.h"

#include <iterator>
#include <utility>

namespace platform {

ThreadJobRunner::ThreadJobRunner() : thread_([queue = queue_] { Run(queue); }) {}

ThreadJobRunner::~ThreadJobRunner() {
    if (!thread_.joinable()) return;  // stopped, or left to the process's end
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->ending = true;
    }
    queue_->wake.notify_one();
    thread_.join();
}

void ThreadJobRunner::Hand(Job job) {
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        if (queue_->ending) return;
        queue_->jobs.push_back(std::move(job));
    }
    queue_->wake.notify_one();
}

std::vector<JobRunner::Job> ThreadJobRunner::TakeWaiting() {
    std::lock_guard<std::mutex> lock(queue_->mutex);
    std::vector<Job> waiting(std::make_move_iterator(queue_->jobs.begin()),
                             std::make_move_iterator(queue_->jobs.end()));
    queue_->jobs.clear();
    return waiting;
}

bool ThreadJobRunner::Stop(std::chrono::steady_clock::time_point by) {
    std::unique_lock<std::mutex> lock(queue_->mutex);
    queue_->ending = true;
    queue_->wake.notify_one();
    const bool done = queue_->ended.wait_until(lock, by, [this] { return queue_->done; });
    lock.unlock();
    if (done) {
        thread_.join();
    } else {
        // Waiting longer would hold the process's end for as long as the job waits.
        thread_.detach();
    }
    return done;
}

bool ThreadJobRunner::Ended() {
    std::lock_guard<std::mutex> lock(queue_->mutex);
    return queue_->done;
}

void ThreadJobRunner::Run(const std::shared_ptr<Queue>& queue) {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(queue->mutex);
            queue->wake.wait(lock, [&queue] { return queue->ending || !queue->jobs.empty(); });
            if (queue->jobs.empty()) {  // ending, and nothing left to do
                queue->done = true;
                queue->ended.notify_all();
                return;
            }
            job = std::move(queue->jobs.front());
            queue->jobs.pop_front();
        }
        try {
            job.run();
        } catch (...) {
            // The next job runs all the same; whoever handed this one learns of its end
            // through what the job itself reports.
        }
    }
}

}  // namespace platform
