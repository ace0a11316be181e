// The watch on Fldigi's logbook folder against the real system: a file grown in the folder
// wakes the window's thread through its messages, once for changes made before it ran; a
// folder where nothing changes wakes nothing, and one that is not there cannot be watched.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <thread>

#include "platform/win32/win32_folder_watch.h"
#include "settings_win_folder.h"

namespace {

using FolderWatchTest = SettingsWinFolderTest;

// Runs this thread's messages for that long.
void Pump(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
}

TEST_F(FolderWatchTest, AFileGrownInTheFolderWakesTheWatchersThreadOnce) {
    platform::win32::Win32FolderWatch watch;
    int wakes = 0;
    const std::thread::id me = std::this_thread::get_id();
    const std::string folder = reinterpret_cast<const char*>(folder_.u8string().c_str());
    ASSERT_TRUE(watch.Watch(folder, [&] {
        EXPECT_EQ(std::this_thread::get_id(), me);
        ++wakes;
    }));
    EXPECT_TRUE(watch.Watching());
    WriteBytes(L"logbook.adi", "<EOH>\r\n");
    Pump(1000);
    wakes = 0;
    Pump(1500);
    EXPECT_EQ(wakes, 0) << "nothing changed, nothing wakes";

    for (int i = 0; i < 3; ++i) {  // three appends before the thread looks at its messages
        std::ofstream(folder_ / L"logbook.adi", std::ios::binary | std::ios::app)
            << "<CALL:6>DL1ABC<EOR>\r\n";
        Sleep(50);
    }
    Pump(1000);
    EXPECT_EQ(wakes, 1) << "one wake for what changed before it ran";
    std::ofstream(folder_ / L"logbook.adi", std::ios::binary | std::ios::app) << "more";
    Pump(1000);
    EXPECT_EQ(wakes, 2);

    watch.Stop();
    EXPECT_FALSE(watch.Watching());
    std::ofstream(folder_ / L"logbook.adi", std::ios::binary | std::ios::app) << "after";
    Pump(500);
    EXPECT_EQ(wakes, 2) << "stopped";
}

TEST_F(FolderWatchTest, AFolderThatIsNotThereIsNotWatched) {
    platform::win32::Win32FolderWatch watch;
    EXPECT_FALSE(watch.Watch(PathOf(L"missing"), [] {}));
    EXPECT_FALSE(watch.Watching());
}

}  // namespace
