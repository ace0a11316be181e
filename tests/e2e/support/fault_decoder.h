// A stand-in for the MRP40 decoder inside the test process, on a thread of its own: a
// window with the decoder's title whose fourth child holds the decoded text. Asked to, its
// thread stops answering right after it has answered the next question about that text
// (its length or the text itself): a decoder that hangs between one message of a reading
// and the next, which mrp40-sim, hanging on a posted request, can only do by chance.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace e2e {

class HangingDecoder {
  public:
    explicit HangingDecoder(std::wstring text);
    // Closes the window; waits for a hang under way to end.
    ~HangingDecoder();
    HangingDecoder(const HangingDecoder&) = delete;
    HangingDecoder& operator=(const HangingDecoder&) = delete;

    // Null when the window could not be made.
    HWND Window() const { return window_; }
    void HangAfterNextTextQuestion(DWORD milliseconds) { hangMs_ = milliseconds; }
    // The hang asked for has begun.
    bool Hung() const { return hung_; }

  private:
    static LRESULT CALLBACK TextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Run(std::wstring text, HANDLE ready);

    std::thread thread_;
    HWND window_ = nullptr;
    WNDPROC editProc_ = nullptr;
    std::atomic<DWORD> hangMs_{0};
    std::atomic<bool> hung_{false};
};

}  // namespace e2e
