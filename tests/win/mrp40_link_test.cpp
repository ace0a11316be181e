// Mrp40Link against mrp40-sim running as another process.
#include "companions/mrp40_link.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "../../sim/common/busy_request.h"
#include "companions/launcher.h"
#include "logger_win_support.h"
#include "main/program_reset.h"

namespace {

using win_support::ChildProcess;

// Takes the fourth child of the window: the first, then three siblings on. The result depends on
// the order of the children, so a control placed before the text shifts it. With fewer children
// GetWindow gives null.
HWND DecoderText(HWND window) {
    HWND c = ::GetWindow(window, GW_CHILD);
    for (int i = 0; i < 3; ++i) c = ::GetWindow(c, GW_HWNDNEXT);
    return c;
}

// Waits until the decoder's text has the length (the simulator types it in steps).
bool WaitForLength(HWND text, LRESULT length) {
    // The text's own handle stands for "found", so WaitFor can poll for a length. The match is
    // exact: a text that grows past the length between two polls runs into the time limit and
    // gives false.
    return win_support::WaitFor([&]() -> HWND {
               return ::SendMessageA(text, WM_GETTEXTLENGTH, 0, 0) == length ? text : nullptr;
           }) != nullptr;
}

class Mrp40LinkUnderWine : public ::testing::Test {
  protected:
    void SetUp() override {
        app::ResetProgramState();
        // A decoder left on the desktop stops the test before its body, because a window is also
        // looked up by title alone below, whichever process owns it.
        ASSERT_EQ(::FindWindowW(nullptr, L"MRP40 Morse Decoder"), nullptr);
    }
    void TearDown() override { app::ResetProgramState(); }
    HWND Start(const std::wstring& options) {
        sim_ = std::make_unique<ChildProcess>(L"mrp40-sim.exe", options);
        return sim_->WaitForWindow(nullptr, L"MRP40 Morse Decoder");
    }

    win_support::Win32Backends backends_;
    std::unique_ptr<ChildProcess> sim_;
};

TEST_F(Mrp40LinkUnderWine, ReadsAllButTheNewestCharacterThenClears) {
    HWND window = Start(L"--text \"CQ DE 0K1AB K\" --cps 1000");
    ASSERT_NE(window, nullptr);
    HWND text = DecoderText(window);
    // All 13 characters must stand before the reading, or the expected 12 would depend on how far
    // the typing had come.
    ASSERT_TRUE(WaitForLength(text, 13));

    ASSERT_TRUE(companions::Mrp40Running());
    EXPECT_EQ(companions::Mrp40Link().Mrp40Window,
              reinterpret_cast<platform::WindowHandle>(window));
    EXPECT_EQ(companions::Mrp40ReadNewText(), "CQ DE 0K1AB ");  // shown with 0xD8 for the zero
    // The length counts the newest character too, which was held back: 13 seen, 12 handed out.
    // With no growth since, the next reading gives nothing, not the K.
    EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, 13u);
    EXPECT_EQ(companions::Mrp40ReadNewText(), "");

    companions::Mrp40ClearText();
    EXPECT_EQ(win_support::WindowTextAnsi(text), " ");
    EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, 1u);
    EXPECT_FALSE(companions::Mrp40TextFull());
}

// A decoder whose window thread hangs costs a reading one short time limit, then nothing
// while the pause lasts; afterwards its text is read on from where it was.
TEST_F(Mrp40LinkUnderWine, AHungDecoderCostsOneShortTimeLimit) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    HWND window = Start(L"--text \"CQ DE K\" --cps 1000");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitForLength(DecoderText(window), 7));
    ASSERT_TRUE(companions::Mrp40Running());
    EXPECT_EQ(companions::Mrp40ReadNewText(), "CQ DE ");
    // Posted, not sent: a sent message would hold the test until the simulator had dealt with it,
    // and the readings below must fall in its busy time.
    ASSERT_TRUE(::PostMessageW(window, sim_common::kBusyRequest, 3000, 0));
    ::Sleep(100);  // the simulator has taken the request

    const auto t0 = Clock::now();
    EXPECT_EQ(companions::Mrp40ReadNewText(), "");
    const auto t1 = Clock::now();
    EXPECT_EQ(companions::Mrp40ReadNewText(), "");
    const auto t2 = Clock::now();
    EXPECT_LE(ms(t1 - t0), 500);
    // The second reading gets a tenth of the first one's bound, which leaves no room for waiting
    // out the time limit again.
    EXPECT_LE(ms(t2 - t1), 50);
    EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, 7u);
    std::printf("[ figure ] a reading of a hung decoder took %lld ms, the next one %lld ms\n",
                static_cast<long long>(ms(t1 - t0)), static_cast<long long>(ms(t2 - t1)));
}

// While the decoder keeps typing, every character is handed out once and in order.
TEST_F(Mrp40LinkUnderWine, HandsOutAGrowingTextOnceAndInOrder) {
    HWND window = Start(L"--text \"ABC0 \" --loop --cps 200");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(companions::Mrp40Running());
    std::string received;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < end) {
        received += companions::Mrp40ReadNewText();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Without a minimum, an empty result would equal an empty expectation and prove nothing.
    ASSERT_GT(received.size(), 50u);
    std::string expected;
    while (expected.size() < received.size()) expected += "ABC0 ";
    // Whole repeats are cut to the received size: 52 characters need 11 repeats, 55 characters, of
    // which the first 52 are compared. A character lost or given twice shifts the rest against the
    // pattern.
    EXPECT_EQ(received, expected.substr(0, received.size()));
    EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, received.size() + 1);
}

TEST_F(Mrp40LinkUnderWine, StartAndWaitReturnsOnceTheWindowIsThere) {
    std::string exe = win_support::ExecutablePathAnsi();
    exe = exe.substr(0, exe.find_last_of("\\/") + 1) + "mrp40-sim.exe";
    companions::Mrp40Link().Mrp40Path = exe;

    const auto before = std::chrono::steady_clock::now();
    companions::StartMrp40AndWait();
    const auto waited = std::chrono::steady_clock::now() - before;

    HWND window = ::FindWindowW(nullptr, L"MRP40 Morse Decoder");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(companions::Mrp40Link().Mrp40Window,
              reinterpret_cast<platform::WindowHandle>(window));
    EXPECT_LT(waited, std::chrono::seconds(30));
    // Running already: a second start starts nothing.
    companions::StartMrp40AndWait();

    DWORD id = 0;
    ::GetWindowThreadProcessId(window, &id);
    // No ChildProcess owns this decoder, so the test ends it by the id behind its window. The wait
    // needs SYNCHRONIZE, and the check below needs the wait, since TerminateProcess returns before
    // the process is gone.
    if (HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
        ::TerminateProcess(process, 0);
        ::WaitForSingleObject(process, 10000);
        ::CloseHandle(process);
    }
    // Only the process of the window found above was ended, so the window of a second decoder
    // would still turn up here.
    EXPECT_EQ(::FindWindowW(nullptr, L"MRP40 Morse Decoder"), nullptr);
}

TEST_F(Mrp40LinkUnderWine, AStartThatFailsRaisesTheError) {
    companions::Mrp40Link().Mrp40Path = "C:\\no such folder\\MRP40.exe";
    EXPECT_THROW(companions::StartMrp40AndWait(), companions::SystemError);
}

}  // namespace
