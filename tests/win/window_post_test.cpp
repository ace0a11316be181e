// Work posted to the window's thread from other threads against the real system: it runs on
// the thread that made the post, among its messages, all of it and in the order posted, and
// not before that thread gets to its messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/win32_window_post.h"

namespace {

void RunMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

TEST(WindowPost, WorkPostedFromOtherThreadsRunsOnTheWindowsThreadInTheOrderPosted) {
    platform::win32::Win32WindowPost post;
    const std::thread::id me = std::this_thread::get_id();
    std::vector<int> ran;  // on this thread only
    std::thread other([&] {
        for (int i = 0; i < 100; ++i) {
            post.Post([&ran, me, i] {
                EXPECT_EQ(std::this_thread::get_id(), me);
                ran.push_back(i);
            });
        }
    });
    other.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs until the thread gets to its messages";
    RunMessages();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);

    // Posted again after a batch has run: a message of its own.
    std::thread again([&] { post.Post([&ran] { ran.push_back(100); }); });
    again.join();
    RunMessages();
    EXPECT_EQ(ran.size(), 101u);
}

}  // namespace
