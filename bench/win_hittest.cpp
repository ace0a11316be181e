// The word under a point of the receive panel, as a double-click finds and selects it:
// in a full panel (at its scrollback) against a panel of one line, in the same run. One
// hit-test takes less than one step of Wine's clock (0.1 us), so each sample times a loop
// of kPerSample hit-tests at points spread over the panel and divides; the two panels'
// samples alternate. The double-click is sent to the panel's window at points spread over
// its rows; its time is the panel's handling of the message (hit-test, word rule,
// selection). Prints the medians with their spread and the ratio (full / one line: 1.0
// means the text kept costs nothing).
//   win_hittest [--count K]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bare_exchange.h"
#include "main/rx_text.h"
#include "panel_pair.h"
#include "platform/platform.h"
#include "platform/win32/win32_backends.h"
#include "platform/win32/win32_rx_panel.h"
#include "text/word_rule.h"

namespace {

using Clock = std::chrono::steady_clock;

// Microseconds of each double-click at points over the panel's rows and columns.
std::vector<double> DoubleClicks(platform::ui::Memo& memo, int count) {
    HWND panel = reinterpret_cast<HWND>(memo.Handle());
    RECT client{};
    GetClientRect(panel, &client);
    std::vector<double> us;
    for (int i = 0; i < count; ++i) {
        const int x = 4 + (i * 37) % std::max<LONG>(client.right - 8, 1);
        const int y = 4 + (i * 13) % std::max<LONG>(client.bottom - 8, 1);
        const auto t0 = Clock::now();
        SendMessageW(panel, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        platform::Gui().ProcessMessages();
    }
    return us;
}

constexpr int kPerSample = 1000;

// Microseconds of one hit-test alone (the place under the point, then the word there), as
// the mean of a loop of kPerSample; sample is the sample's number, so that each sample
// takes other points.
double HitTest(platform::ui::Memo& memo, int sample, std::size_t& found) {
    auto& panel = dynamic_cast<platform::win32::Win32RxPanel&>(memo);
    RECT client{};
    GetClientRect(panel.Hwnd(), &client);
    const auto t0 = Clock::now();
    for (int k = 0; k < kPerSample; ++k) {
        const int i = sample * kPerSample + k;
        const POINT at{4 + (i * 37) % std::max<LONG>(client.right - 8, 1),
                       4 + (i * 13) % std::max<LONG>(client.bottom - 8, 1)};
        const text::LinePlace place = panel.IndexPlace(panel.PlaceAt(at, true));
        found += text::PickWordRange(panel.Lines().Text(place.line), place.column).length;
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kPerSample;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 500;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--count") count = std::max(1, std::atoi(argv[i + 1]));
    }
    platform::win32::Win32Backends backends;
    auto& gui = platform::Gui();
    const bench::PanelPair panels = bench::ShowPanelPair("FullPanel", "OneLinePanel");
    auto* full = panels.left;
    auto* one = panels.right;

    static const char* const words[] = {"CQ",   "DE",  "DL1ABC/P", "599", "TNX", "NAME",
                                        "HANS", "QTH", "BERLIN",   "73",  "K"};
    std::string line;
    for (int i = 0; line.size() < 58; ++i) line += std::string(words[i % 11]) + " ";
    std::string text;
    for (int i = 0; i < app::kScrollbackLines + 100; ++i) text += line + "\r\n";
    app::AddText(*full, text);
    full->SetSelStart(full->TextLength() / 2);  // the view in the middle of the text
    app::AddText(*one, line);
    gui.ProcessMessages();

    std::size_t found = 0;
    std::vector<double> fullHits, oneHits;
    for (int i = -10; i < count / 10; ++i) {  // ten samples of warm-up
        const double f = HitTest(*full, i + 10, found);
        const double o = HitTest(*one, i + 10, found);
        if (i < 0) continue;
        fullHits.push_back(f);
        oneHits.push_back(o);
    }
    const double hf = bench::Percentile(fullHits, 0.5);
    const double ho = bench::Percentile(oneHits, 0.5);
    const double f = bench::Percentile(DoubleClicks(*full, count), 0.5);
    const double o = bench::Percentile(DoubleClicks(*one, count), 0.5);
    std::printf("word under a point, %d points; full panel: %d lines, %zu bytes\n", count,
                full->LineCount(), full->TextLength());
    std::printf(
        "hit-test and word rule, mean of %d per sample, %zu samples: full %8.4f us (p10 %.4f, "
        "p90 %.4f), one line %8.4f us (p10 %.4f, p90 %.4f), ratio %.2f (%zu)\n",
        kPerSample, fullHits.size(), hf, bench::Percentile(fullHits, 0.1),
        bench::Percentile(fullHits, 0.9), ho, bench::Percentile(oneHits, 0.1),
        bench::Percentile(oneHits, 0.9), hf / ho, found);
    std::printf("whole double-click message: full %8.2f us, one line %8.2f us, ratio %.2f\n", f, o,
                f / o);
    return 0;
}
