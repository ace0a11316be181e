// AddText of a 4 KB batch into a receive panel already holding 1 MB, against the same batch
// into an empty panel, on the real Win32 edit control. Prints the medians and the speed
// ratio (empty time / full time: 1.0 means the text already there costs nothing).
//   win_addtext [--count K]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bare_exchange.h"
#include "main/rx_text.h"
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

platform::ui::ControlSpec Spec(const char* name, platform::ui::Rect place) {
    platform::ui::ControlSpec spec;
    spec.name = name;
    spec.place = place;
    spec.font = {"Courier", 13, false, true};
    return spec;
}

double TimeAdd(platform::ui::Memo& memo, const std::string& batch) {
    const auto t0 = Clock::now();
    app::AddText(memo, batch);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    int count = 200;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--count") count = std::max(1, std::atoi(argv[i + 1]));
    }
    platform::win32::Win32Backends backends;
    auto& gui = platform::Gui();
    auto* form = gui.CreateForm(Spec("frmBench", {100, 100, 900, 500}));
    auto* full = gui.CreateMemo(form, Spec("FullPanel", {0, 0, 440, 480}));
    auto* empty = gui.CreateMemo(form, Spec("EmptyPanel", {450, 0, 440, 480}));
    form->Show();

    for (unsigned i = 0; full->Text().size() < 1024 * 1024; ++i) {
        app::AddText(*full, Batch(64 * 1024, i));
    }
    const std::size_t before = full->Text().size();

    std::vector<double> fullUs, emptyUs;
    for (int i = 0; i < count; ++i) {
        const std::string batch = Batch(4096, 1000u + static_cast<unsigned>(i));
        empty->Clear();
        emptyUs.push_back(TimeAdd(*empty, batch));
        fullUs.push_back(TimeAdd(*full, batch));
        gui.ProcessMessages();
    }
    const double e = bench::Percentile(emptyUs, 0.5);
    const double f = bench::Percentile(fullUs, 0.5);
    std::printf("AddText of 4 KB, %d batches: panel holding %zu bytes vs an empty panel\n", count,
                before);
    std::printf("into the empty panel: median %8.1f us\n", e);
    std::printf("into the 1 MB panel:  median %8.1f us\n", f);
    std::printf("speed ratio (empty / full): %.2f\n", e / f);
    return 0;
}
