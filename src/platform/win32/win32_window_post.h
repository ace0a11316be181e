// Work posted to a message-only window of the thread that made the post: the work waits in
// a queue of its own, and one message stands for all the work posted before the window
// gets to it.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <vector>

#include "platform/window_post.h"

namespace platform::win32 {

class Win32WindowPost : public WindowPost {
  public:
    Win32WindowPost();  // on the window's thread
    ~Win32WindowPost() override;
    Win32WindowPost(const Win32WindowPost&) = delete;
    Win32WindowPost& operator=(const Win32WindowPost&) = delete;

    void Post(std::function<void()> work) override;

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void RunPosted();

    HWND window_ = nullptr;
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;  // under mutex_; a message is on its way
};

}  // namespace platform::win32
