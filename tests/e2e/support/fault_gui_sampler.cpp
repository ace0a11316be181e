/*
 * Measures a window's response times on a sampling thread. Run sends, times and sleeps until stop_
 * is set or the window is gone; Stop joins it, works out the figures once and returns the same
 * ones on later calls.
 */
#include "e2e/support/fault_gui_sampler.h"

#include <algorithm>

namespace e2e {

double NowMs() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Multiplying first, in double, keeps the fraction: 25,000 ticks at 10 MHz give 2.5 ms.
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

GuiWaitSampler::GuiWaitSampler(HWND window, DWORD periodMs, DWORD sendLimitMs)
    : window_(window), periodMs_(periodMs), sendLimitMs_(sendLimitMs) {
    thread_ = std::thread([this] { Run(); });
}

GuiWaitSampler::~GuiWaitSampler() { Stop(); }

void GuiWaitSampler::Run() {
    while (!stop_) {
        const double sent = NowMs();
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, sendLimitMs_, &result) != 0;
        const double back = NowMs();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (answered) {
                // With the default times, sends at 0 and 270 ms time out; if the one sent at 540
                // is answered at 600, a single wait of 600 ms is kept, not 60.
                waits_.push_back(back - (waitingSince_ >= 0 ? waitingSince_ : sent));
                waitingSince_ = -1;
            } else if (!IsWindow(window_)) {
                return;
            } else if (waitingSince_ < 0) {
                waitingSince_ = sent;
            }
        }
        Sleep(periodMs_);
    }
}

WaitFigures GuiWaitSampler::Stop() {
    if (stopped_) return figures_;
    stopped_ = true;
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    // No lock is needed once the thread has been joined.
    std::vector<double> waits = waits_;
    figures_.answers = static_cast<int>(waits.size());
    if (waitingSince_ >= 0) {
        waits.push_back(NowMs() - waitingSince_);
        figures_.endedWaiting = true;
    }
    if (!waits.empty()) {
        std::sort(waits.begin(), waits.end());
        figures_.maxMs = waits.back();
        // An even count takes the upper middle value: of 4 waits, the third.
        figures_.medianMs = waits[waits.size() / 2];
    }
    return figures_;
}

}  // namespace e2e
