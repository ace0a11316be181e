// Times the logger bridge's walks and the MRP40 reading against the simulators running
// as other processes, next to a bare cross-process message measured in the same run.
// Prints the median and the 90th percentile of 1,000 calls each, in microseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../tests/win/logger_win_support.h"
#include "companions/mrp40_link.h"
#include "logger/logger_bridge.h"

namespace {

constexpr int kCalls = 1000;

struct Figures {
    double median, p90;
};

struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<double> micros;
};

// Each case goes through std::function, the baseline too, so the cost of that indirection is in
// all the figures alike.
double Micros(const std::function<void()>& call) {
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    call();
    ::QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
           static_cast<double>(frequency.QuadPart);
}

// Sorts its own copy, so the case keeps its samples in call order. The list must not be empty: the
// indexes are derived from its size, for 1,000 samples entries 500 and 900 of the sorted list.
Figures Summary(std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 9 / 10]};
}

// The cases take turns call by call, so that a busy moment of the machine falls on all of
// them alike and the baseline stays comparable.
void Run(std::vector<Case>& cases) {
    for (Case& c : cases) {
        for (int i = 0; i < 20; ++i) c.call();  // warm up
        c.micros.reserve(kCalls);
    }
    for (int i = 0; i < kCalls; ++i) {
        for (Case& c : cases) c.micros.push_back(Micros(c.call));
    }
    const Figures baseline = Summary(cases.front().micros);
    for (const Case& c : cases) {
        const Figures f = Summary(c.micros);
        std::printf("%-52s median %8.1f us  p90 %8.1f us  (%5.1f x baseline)\n", c.what, f.median,
                    f.p90, f.median / baseline.median);
    }
}

// Takes the first child in Z order and steps three siblings on. With fewer than four children the
// result is null.
HWND FourthChild(HWND window) {
    HWND c = ::GetWindow(window, GW_CHILD);
    for (int i = 0; i < 3; ++i) c = ::GetWindow(c, GW_HWNDNEXT);
    return c;
}

}  // namespace

int main() {
    win_support::Win32Backends backends;
    // The 15-character phrase is appended 34 times, to 510, and cut back to 500.
    const std::string text500 = [] {
        std::string s;
        while (s.size() < 500) s += "CQ CQ DE TEST0 ";
        return s.substr(0, 500);
    }();
    win_support::ChildProcess torvel(L"torvel-sim.exe", L"--no-contest");
    win_support::ChildProcess mrp40(
        L"mrp40-sim.exe", L"--cps 100000 --text \"" + win_support::Utf8ToWide(text500) + L"\"");
    HWND newQso = torvel.WaitForWindow(L"TfmEditNewQso");
    HWND decoder = mrp40.WaitForWindow(nullptr, L"MRP40 Morse Decoder");
    if (!newQso || !decoder) {
        std::fprintf(stderr, "win_logger: the simulators did not start\n");
        return 1;
    }
    HWND decoderText = FourthChild(decoder);
    // Gives the decoder time to show all 500 characters; a null from the lambda means not yet.
    win_support::WaitFor([&]() -> HWND {
        return ::SendMessageA(decoderText, WM_GETTEXTLENGTH, 0, 0) >= 500 ? decoderText : nullptr;
    });

    std::printf("%d calls each, simulators in other processes\n", kCalls);
    companions::Mrp40Running();
    // Reads once before the timing, so the text already in the decoder is not new to the case that
    // times an unchanged text.
    companions::Mrp40ReadNewText();
    std::vector<Case> cases;
    // Stays first, since Run divides every median by that of the front case. The lambda holds
    // decoderText by reference, which lives until Run has returned.
    cases.push_back({"baseline: one cross-process WM_GETTEXTLENGTH",
                     [&] { ::SendMessageA(decoderText, WM_GETTEXTLENGTH, 0, 0); },
                     {}});
    cases.push_back({"SetLoggerName (full walk + WM_SETTEXT)",
                     [] { logger::SetLoggerName("Jos\xC3\xA9"); },
                     {}});
    cases.push_back(
        {"GetLoggerCall (full walk + WM_GETTEXT)", [] { logger::GetLoggerCall(); }, {}});
    cases.push_back(
        {"SetLoggerCall (full walk + WM_SETTEXT)", [] { logger::SetLoggerCall("DL1ABC"); }, {}});
    // Sends no text, so the difference from the cases above is about what their message costs.
    cases.push_back({"LocateQsoPanel (the walk alone)", [] { logger::LocateQsoPanel(); }, {}});
    cases.push_back(
        {"Mrp40ReadNewText, text unchanged", [] { companions::Mrp40ReadNewText(); }, {}});
    cases.push_back({"Mrp40ReadNewText, 500 characters fetched",
                     [] {
                         // Forgetting the length makes the whole text count as new again. As the
                         // last case of a round, it leaves the length up to date for the unchanged
                         // case of the next.
                         companions::Mrp40Link().Mrp40TextLength = 0;
                         companions::Mrp40ReadNewText();
                     },
                     {}});
    Run(cases);
    return 0;
}
