// How long a window's thread keeps other programs waiting, seen from outside: a thread of
// this process sends WM_NULL with a short time-out every few milliseconds and keeps the
// round trips. A run of sends that time out counts as one wait, from the first send to the
// answer that ends the run.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace e2e {

// Milliseconds from a fixed point, with sub-millisecond resolution.
double NowMs();

struct WaitFigures {
    double maxMs = 0;
    double medianMs = 0;
    int answers = 0;            // sends that got an answer
    bool endedWaiting = false;  // the window had not answered when the sampling stopped
};

class GuiWaitSampler {
  public:
    explicit GuiWaitSampler(HWND window, DWORD periodMs = 20, DWORD sendLimitMs = 250);
    ~GuiWaitSampler();
    GuiWaitSampler(const GuiWaitSampler&) = delete;
    GuiWaitSampler& operator=(const GuiWaitSampler&) = delete;

    // Ends the sampling; an unanswered run counts up to now. Safe to call twice.
    WaitFigures Stop();

  private:
    void Run();

    HWND window_;
    DWORD periodMs_;
    DWORD sendLimitMs_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<double> waits_;
    double waitingSince_ = -1;  // start of the current unanswered run, or -1
    std::thread thread_;
    bool stopped_ = false;
    WaitFigures figures_;
};

}  // namespace e2e
