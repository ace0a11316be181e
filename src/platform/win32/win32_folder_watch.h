// A folder watched with FindFirstChangeNotificationW (a file's size or last write) by a
// thread of its own, which posts one message to a message-only window of the watch's own
// thread per batch of changes: the window thread runs the wake among its messages, and the
// watch costs nothing while nothing changes.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/folder_watch.h"

namespace platform::win32 {

class Win32FolderWatch : public FolderWatch {
  public:
    Win32FolderWatch();
    ~Win32FolderWatch() override;
    Win32FolderWatch(const Win32FolderWatch&) = delete;
    Win32FolderWatch& operator=(const Win32FolderWatch&) = delete;

    bool Watch(const std::string& folder, std::function<void()> onChange) override;
    bool Watching() const override { return watching_; }
    void Stop() override;

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Wait(HANDLE change, const std::wstring& folder);

    HWND window_ = nullptr;
    HANDLE stop_ = nullptr;  // an event that ends the waiting thread
    std::thread waiter_;
    std::function<void()> onChange_;
    std::atomic<bool> watching_{false};
    std::atomic<bool> posted_{false};  // a wake is on its way: later changes join it
};

}  // namespace platform::win32
