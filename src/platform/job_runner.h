// Work handed away from the window's thread: jobs run one after another, each after every
// job handed before it. The program hands its exchange with Fldigi to one (a thread of its
// own, thread_job_runner.h); without one set, the jobs run on the caller's thread at once,
// as the native tests have them.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class JobRunner {
  public:
    // A job and what its hander needs to know of it when the program ends before it ran.
    struct Job {
        std::function<void()> run;
        std::string what;         // for the operator; empty for work of no concern to them
        bool triedAtEnd = false;  // worth trying once more at the end
    };

    virtual ~JobRunner() = default;
    virtual void Hand(Job job) = 0;
    // The jobs handed and not begun, taken back: they will not run.
    virtual std::vector<Job> TakeWaiting() = 0;
    // Takes no more jobs, runs those still handed after the one under way, and ends. True
    // once all that is done, false when it is not done by then: the job under way waits on
    // something that does not come, and the program ends without it.
    virtual bool Stop(std::chrono::steady_clock::time_point by) = 0;
};

}  // namespace platform
