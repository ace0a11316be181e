#include "companions/fldigi_exchange.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <utility>

#include "platform/platform.h"

namespace companions {

namespace {

// A finished round on its way from the worker to the window's thread.
struct Finished {
    FldigiRound round;
    std::uint64_t commandsBefore = 0;  // commands handed before the round
};

struct Handover {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Finished> finished;
};

Handover& TheHandover() {
    static Handover handover;
    return handover;
}

// The window's thread only.
struct Handing {
    bool roundOut = false;  // handed, not yet taken
    std::uint64_t commandsHanded = 0;
    FldigiLinkRecord seen;
    std::optional<std::chrono::steady_clock::time_point> endBy;  // the program's end began
};

Handing& TheHanding() {
    static Handing handing;
    return handing;
}

// The worker only: Fldigi's window the rounds were last made for.
platform::WindowHandle servedWindow = 0;

void RunJob(platform::JobRunner::Job job) {
    if (platform::JobRunner* runner = platform::Current().fldigiJobs) {
        runner->Hand(std::move(job));
    } else {
        job.run();
    }
}

// On the worker: the reads, and the round handed back whatever happens to them, so that
// the window's thread never waits for a round that cannot come.
void MakeRound(const FldigiReads& reads, platform::WindowHandle window,
               std::uint64_t commandsBefore) {
    Finished finished;
    finished.commandsBefore = commandsBefore;
    try {
        if (window != servedWindow) {
            if (servedWindow != 0) ForgetFldigiServer();
            servedWindow = window;
        }
        finished.round.values = FldigiPollAll(reads);
    } catch (...) {
        finished.round.values = {};  // nothing read: the record says how the link stands
    }
    finished.round.link = FldigiLink();
    Handover& h = TheHandover();
    {
        std::lock_guard<std::mutex> lock(h.mutex);
        h.finished = std::move(finished);
    }
    h.done.notify_all();
}

}  // namespace

bool HandFldigiRound(const FldigiReads& reads, platform::WindowHandle fldigiWindow) {
    Handing& handing = TheHanding();
    if (handing.roundOut) return false;
    handing.roundOut = true;
    const std::uint64_t commandsBefore = handing.commandsHanded;
    RunJob(
        {[reads, fldigiWindow, commandsBefore] { MakeRound(reads, fldigiWindow, commandsBefore); },
         {}});
    return true;
}

std::optional<FldigiRound> TakeFldigiRound(std::uint32_t waitMs) {
    Handing& handing = TheHanding();
    if (!handing.roundOut) return std::nullopt;
    Handover& h = TheHandover();
    std::unique_lock<std::mutex> lock(h.mutex);
    h.done.wait_for(lock, std::chrono::milliseconds(waitMs),
                    [&h] { return h.finished.has_value(); });
    if (!h.finished) return std::nullopt;
    Finished finished = std::move(*h.finished);
    h.finished.reset();
    lock.unlock();
    handing.roundOut = false;
    handing.seen = finished.round.link;
    finished.round.overtaken = finished.commandsBefore != handing.commandsHanded;
    return std::move(finished.round);
}

void HandFldigiCommand(std::string what, std::function<void()> command, AtEnd atEnd) {
    ++TheHanding().commandsHanded;
    RunJob({std::move(command), std::move(what), atEnd == AtEnd::kTriedOnce});
}

std::vector<std::string> BeginFldigiExchangeEnd(std::uint32_t budgetMs) {
    platform::JobRunner* runner = platform::Current().fldigiJobs;
    if (runner == nullptr) return {};  // the jobs ran when they were handed
    const auto by = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    TheHanding().endBy = by;
    // The exchanges end a little before the budget does, so that the job under way has
    // returned from its last one when the worker is looked at.
    constexpr std::chrono::milliseconds kJobReturns{200};
    EndFldigiExchangesBy(by - kJobReturns);
    std::vector<platform::JobRunner::Job> waiting = runner->TakeWaiting();
    const auto tried = std::find_if(waiting.rbegin(), waiting.rend(),
                                    [](const auto& job) { return job.triedAtEnd; });
    std::vector<std::string> dropped;
    for (auto job = waiting.begin(); job != waiting.end(); ++job) {
        if (tried != waiting.rend() && job == std::prev(tried.base())) continue;
        if (!job->what.empty()) dropped.push_back(job->what);
    }
    if (tried != waiting.rend()) runner->Hand(std::move(*tried));
    return dropped;
}

void FinishFldigiExchangeEnd() {
    platform::JobRunner* runner = platform::Current().fldigiJobs;
    const auto by = TheHanding().endBy;
    if (runner != nullptr && by) runner->Stop(*by);
}

const FldigiLinkRecord& FldigiLinkSeen() { return TheHanding().seen; }

void ResetFldigiExchange() {
    TheHanding() = Handing{};
    {
        std::lock_guard<std::mutex> lock(TheHandover().mutex);
        TheHandover().finished.reset();
    }
    servedWindow = 0;
}

}  // namespace companions
