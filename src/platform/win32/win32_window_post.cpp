#include "platform/win32/win32_window_post.h"

#include <utility>

#include "platform/dispatch.h"
#include "platform/win32/win32_message_window.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kPostWindowClass[] = L"BridgeWindowPost";
constexpr UINT kPostedMessage = WM_APP + 0x52;

}  // namespace

Win32WindowPost::Win32WindowPost() {
    // Without its window nothing posted runs, and the tick does it all.
    window_ = CreateMessageWindow(kPostWindowClass, &WindowProc, this);
}

Win32WindowPost::~Win32WindowPost() {
    if (window_ != nullptr) DestroyWindow(window_);
}

void Win32WindowPost::Post(std::function<void()> work) {
    if (window_ == nullptr) return;
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        first = posted_.empty();
        posted_.push_back(std::move(work));
    }
    if (first && !PostMessageW(window_, kPostedMessage, 0, 0)) {
        // A full message queue: the work is left to the tick, and the next post tries again.
        const std::lock_guard<std::mutex> lock(mutex_);
        posted_.clear();
    }
}

void Win32WindowPost::RunPosted() {
    std::vector<std::function<void()>> posted;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        posted.swap(posted_);
    }
    for (const std::function<void()>& work : posted) ui::Dispatch(work);
}

LRESULT CALLBACK Win32WindowPost::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto* self = static_cast<Win32WindowPost*>(MessageWindowOwner(hwnd, message, lParam));
    if (message == kPostedMessage && self != nullptr) {
        self->RunPosted();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::win32
