// Jobs held until the test runs them, as a thread of their own would run them later.
#pragma once

#include <chrono>
#include <utility>
#include <vector>

#include "platform/job_runner.h"

struct HeldJobs : platform::JobRunner {
    std::vector<Job> jobs;
    void Hand(Job job) override { jobs.push_back(std::move(job)); }
    std::vector<Job> TakeWaiting() override { return std::exchange(jobs, {}); }
    bool Stop(std::chrono::steady_clock::time_point) override { return true; }
    void RunAll() {
        for (auto& job : std::exchange(jobs, {})) job.run();
    }
};
