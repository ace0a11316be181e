// AddText of a 4 KB batch into a receive panel that is full (at its scrollback, so each
// batch also drops the oldest lines), against the same batch into a panel that is not
// full, on the real Win32 receive panel, each until the batch is drawn on screen; the
// batches alternate. The panel that is not full grows from batch to batch with its scroll
// bar shown, and is cleared (untimed, with one untimed batch after) only when it reaches
// half its scrollback; for comparison the same batch into a panel cleared before every
// batch, which lays out and draws the whole panel and its scroll bar anew each time.
// Prints the medians with their spread and the speed ratio (not full / full: 1.0 means
// the text already there costs nothing), the time "Clear" takes on a full panel against the same 4
// KB batch, the process's memory after filling and after one and four more megabytes have passed
// through the full panel, and what the panel costs while nothing arrives: its drawings
// and the process's processor time over idle seconds in which the poll asks what it
// asks on a tick without text.
//   win_addtext [--count K] [--idle SECONDS]
#include <windows.h>
// After windows.h.
#include <commctrl.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bare_exchange.h"
#include "main/rx_text.h"
#include "panel_pair.h"
#include "platform/platform.h"
#include "platform/win32/win32_backends.h"

namespace {

using Clock = std::chrono::steady_clock;

// Received-looking text: words, spaces, now and then a line break.
std::string Batch(std::size_t bytes, unsigned seed) {
    static const char* const words[] = {"CQ",   "DE",   "TEST1/P", "599",    "TNX", "FER", "QSO",
                                        "NAME", "HANS", "QTH",     "BERLIN", "73",  "K"};
    std::string text;
    while (text.size() < bytes) {
        seed = seed * 1103515245u + 12345u;
        text += words[(seed >> 16) % 13];
        text += ((seed >> 8) % 17 == 0) ? "\r\n" : " ";
    }
    text.resize(bytes);
    return text;
}

double Microseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

// AddText, then the panel's message handling and its drawing, as the message loop runs
// them after a poll tick.
// The parts of it: AddText alone, and the drawing.
struct AddTimes {
    std::vector<double> total, addText, drawing;
};

double TimeAdd(platform::ui::Memo& memo, const std::string& batch, AddTimes& times) {
    const auto t0 = Clock::now();
    app::AddText(memo, batch);
    times.addText.push_back(Microseconds(t0));
    const auto t1 = Clock::now();
    platform::Gui().ProcessMessages();
    UpdateWindow(reinterpret_cast<HWND>(memo.Handle()));
    times.drawing.push_back(Microseconds(t1));
    times.total.push_back(Microseconds(t0));
    return times.total.back();
}

// Counts the panel's WM_PAINT messages.
LRESULT CALLBACK CountPaints(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR count) {
    if (message == WM_PAINT) ++*reinterpret_cast<int*>(count);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

double ProcessCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto seconds = [](FILETIME t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               1e7;
    };
    return seconds(kernel) + seconds(user);
}

// Received text into the panel until it stands at its scrollback; gives the bytes sent.
std::size_t FillToTheLimit(platform::ui::Memo& memo, unsigned seed) {
    std::size_t sent = 0;
    while (memo.LineCount() < app::kScrollbackLines && memo.TextLength() < app::kScrollbackBytes) {
        const std::string batch = Batch(16 * 1024, seed++);
        app::AddText(memo, batch);
        sent += batch.size();
    }
    platform::Gui().ProcessMessages();
    return sent;
}

// Clear and the message handling after it, as the operator waits for the button.
double TimeClear(platform::ui::Memo& memo) {
    const auto t0 = Clock::now();
    memo.Clear();
    platform::Gui().ProcessMessages();
    return Microseconds(t0);
}

// The process's working set and committed memory, in megabytes.
struct Memory {
    double workingSet;
    double committed;
};

Memory ProcessMemory() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    constexpr double kMb = 1024.0 * 1024.0;
    return {static_cast<double>(counters.WorkingSetSize) / kMb,
            static_cast<double>(counters.PagefileUsage) / kMb};
}

}  // namespace

int main(int argc, char** argv) {
    int count = 200;
    int idleSeconds = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--count") count = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--idle") idleSeconds = std::max(1, std::atoi(argv[i + 1]));
    }
    platform::win32::Win32Backends backends;
    auto& gui = platform::Gui();
    const bench::PanelPair panels = bench::ShowPanelPair("FullPanel", "EmptyPanel");
    auto* full = panels.left;
    auto* empty = panels.right;
    // Half the scrollback: a panel that grows up to it never drops lines.
    const auto halfFull = [](platform::ui::Memo& memo) {
        return memo.LineCount() * 2 >= app::kScrollbackLines ||
               memo.TextLength() * 2 >= app::kScrollbackBytes;
    };
    gui.ProcessMessages();
    const Memory memoryEmpty = ProcessMemory();

    const std::size_t filled = FillToTheLimit(*full, 0);
    const Memory memoryFull = ProcessMemory();
    const int lines = full->LineCount();
    const std::size_t bytes = full->TextLength();

    AddTimes fullTimes, emptyTimes, clearedTimes;
    for (int i = -10; i < count; ++i) {  // ten rounds of warm-up
        const std::string batch = Batch(4096, 1000u + static_cast<unsigned>(i + 10));
        if (empty->LineCount() <= 1 || halfFull(*empty)) {
            empty->Clear();
            app::AddText(*empty, Batch(4096, 99u));
            gui.ProcessMessages();
        }
        AddTimes warmUp;  // goes to waste
        TimeAdd(*empty, batch, i < 0 ? warmUp : emptyTimes);
        TimeAdd(*full, batch, i < 0 ? warmUp : fullTimes);
    }
    // The old way, labelled: the panel emptied before each batch.
    for (int i = 0; i < count; ++i) {
        empty->Clear();
        gui.ProcessMessages();
        TimeAdd(*empty, Batch(4096, 1000u + static_cast<unsigned>(i)), clearedTimes);
    }
    // More text through the full panel: what it holds stays the same.
    const auto pass = [&](unsigned batches, unsigned seed) {
        for (unsigned i = 0; i < batches; ++i) {
            app::AddText(*full, Batch(16 * 1024, seed + i));
            gui.ProcessMessages();
        }
        return ProcessMemory();
    };
    const Memory memoryPassed = pass(64, 5000u);
    const Memory memoryPassed4 = pass(192, 6000u);

    std::vector<double> clearUs;
    for (unsigned round = 0; round < 3; ++round) {
        FillToTheLimit(*full, 9000u + round * 100u);
        clearUs.push_back(TimeClear(*full));
    }

    // Idle: a tick without text asks the panel for nothing new; nothing may be drawn.
    FillToTheLimit(*full, 12000u);
    full->SetStrongCall("DL1ABC");
    gui.ProcessMessages();
    UpdateWindow(reinterpret_cast<HWND>(full->Handle()));
    int paints = 0;
    HWND fullWindow = reinterpret_cast<HWND>(full->Handle());
    SetWindowSubclass(fullWindow, &CountPaints, 1, reinterpret_cast<DWORD_PTR>(&paints));
    const double cpuBefore = ProcessCpuSeconds();
    const auto idleStart = Clock::now();
    const DWORD idleEnd = GetTickCount() + static_cast<DWORD>(idleSeconds) * 1000;
    while (GetTickCount() < idleEnd) {
        app::AddText(*full, "");
        full->SetStrongCall("DL1ABC");
        HideCaret(fullWindow);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 500, QS_ALLINPUT);
        gui.ProcessMessages();
    }
    const double idleCpu = ProcessCpuSeconds() - cpuBefore;
    const double idleWall = Microseconds(idleStart) / 1e6;
    RemoveWindowSubclass(fullWindow, &CountPaints, 1);

    const double e = bench::Percentile(emptyTimes.total, 0.5);
    const double f = bench::Percentile(fullTimes.total, 0.5);
    const double c = bench::Percentile(clearUs, 0.5);
    std::printf("full panel: %d lines, %zu bytes (after %zu bytes of text sent)\n", lines, bytes,
                filled);
    std::printf("AddText of 4 KB, %d batches, into a full vs a growing panel, alternately\n",
                count);
    std::printf("into the growing panel (not full): median %8.1f us  p10 %8.1f  p90 %8.1f\n", e,
                bench::Percentile(emptyTimes.total, 0.1), bench::Percentile(emptyTimes.total, 0.9));
    std::printf("into the full panel:               median %8.1f us  p10 %8.1f  p90 %8.1f\n", f,
                bench::Percentile(fullTimes.total, 0.1), bench::Percentile(fullTimes.total, 0.9));
    std::printf("speed ratio (growing / full): %.2f\n", e / f);
    std::printf(
        "into a panel cleared before each batch (the whole panel drawn anew): median "
        "%8.1f us, %.2f x the growing one\n",
        bench::Percentile(clearedTimes.total, 0.5), bench::Percentile(clearedTimes.total, 0.5) / e);
    std::printf(
        "of which AddText alone: empty %.1f us, full %.1f us; drawing: empty %.1f us, full "
        "%.1f us\n",
        bench::Percentile(emptyTimes.addText, 0.5), bench::Percentile(fullTimes.addText, 0.5),
        bench::Percentile(emptyTimes.drawing, 0.5), bench::Percentile(fullTimes.drawing, 0.5));
    std::printf(
        "Clear of the full panel: median of 3 %8.1f us (%.2f x one 4 KB batch into the "
        "growing panel, max %.1f us)\n",
        c, c / e, bench::Percentile(clearUs, 1.0));
    std::printf(
        "process memory (working set / committed): %.1f / %.1f MB with empty panels, "
        "%.1f / %.1f MB with a full one, %.1f / %.1f MB after 1 MB more passed through "
        "it, %.1f / %.1f MB after 4 MB\n",
        memoryEmpty.workingSet, memoryEmpty.committed, memoryFull.workingSet, memoryFull.committed,
        memoryPassed.workingSet, memoryPassed.committed, memoryPassed4.workingSet,
        memoryPassed4.committed);
    std::printf("working set after 4 MB passed through minus with the full panel: %+.1f MB\n",
                memoryPassed4.workingSet - memoryFull.workingSet);
    std::printf(
        "idle %.1f s with a tick's questions every 500 ms: %d drawings of the full panel, "
        "%.3f s of processor time (%.2f %%)\n",
        idleWall, paints, idleCpu, 100.0 * idleCpu / idleWall);
    return 0;
}
