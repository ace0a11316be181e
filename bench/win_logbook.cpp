// What a real logbook costs the bridge, at 1,000 / 10,000 / 100,000 records against an
// empty logbook measured in the same run: the process's memory once the logbook is followed
// (its own process: GetProcessMemoryInfo), the longest time the bridge's window does not
// answer while Fldigi appends a QSO and while it writes the logbook anew (another thread
// sends it WM_NULL every 2 ms with SendMessageTimeout), and the time from an append to
// Torvel's save (torvel-sim in its own process, its saves appended to an ADIF file of its
// own). Then the memory of a TakenQsos.txt of 100,000 keys, against none. Last the known
// log's start over a 100,000-record logbook and a 100,000-QSO export of Torvel's log, against
// the same start over two empty files, run after run alternately.
//   win_logbook [--sizes 1000,10000,100000] [--known-runs 5]
// The appends are timed twice: with the tick alone finding them (the baseline), and with the
// watch on the logbook's folder waking the bridge.
#include <windows.h>
// After windows.h, which it needs; version 2 takes the call from kernel32.
#define PSAPI_VERSION 2
#include <psapi.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge_window.h"
#include "main/known_log.h"
#include "main/log_moment.h"
#include "main/logbook_wake.h"
#include "main/poll_cycle.h"
#include "main/qso_delivery.h"
#include "main/qso_ledger.h"
#include "platform/platform.h"
#include "platform/thread_job_runner.h"
#include "platform/win32/win32_backends.h"
#include "platform/win32/win32_folder_watch.h"
#include "platform/win32/win32_window_post.h"
#include "sim_process.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Memory {
    double workingMb, privateMb;  // privateMb: the commit charge
};

Memory MemoryNow() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(),
                              reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters)) {
        std::fprintf(stderr, "win_logbook: GetProcessMemoryInfo failed (%lu)\n", GetLastError());
        std::exit(1);
    }
    return {static_cast<double>(counters.WorkingSetSize) / (1 << 20),
            static_cast<double>(counters.PagefileUsage) / (1 << 20)};
}

std::string Record(int i) {
    char call[16], time[8];
    std::snprintf(call, sizeof call, "DL%dX%c", i % 10, static_cast<char>('A' + i % 26));
    std::snprintf(time, sizeof time, "%02d%02d%02d", i / 3600 % 24, i / 60 % 60, i % 60);
    std::string r;
    const auto add = [&r](const char* field, const std::string& value) {
        r.append("<").append(field).append(":").append(std::to_string(value.size()));
        r.append(">").append(value);
    };
    // Each record a QSO of its own: a date per 86,400.
    add("QSO_DATE", std::to_string(20000101 + i / 86400 % 28 + i / (86400 * 28) * 100));
    add("TIME_ON", time);
    add("QSO_DATE_OFF", std::to_string(20000101 + i / 86400 % 28 + i / (86400 * 28) * 100));
    add("TIME_OFF", time);
    add("CALL", std::string(call) + std::to_string(i));
    add("FREQ", "14.070500");
    add("MODE", "PSK");
    add("SUBMODE", "PSK31");
    add("NAME", "Operator number " + std::to_string(i));
    add("QTH", "Some town with a longer name");
    add("GRIDSQUARE", "JO62QM");
    add("RST_RCVD", "599");
    add("RST_SENT", "599");
    add("BAND", "20m");
    add("COUNTRY", "Fed. Rep. of Germany");
    add("STATION_CALLSIGN", "OK1BENCH");
    add("COMMENT", "worked with the bench of the bridge, a comment of some length");
    return r + "<EOR>\r\n";
}

const std::string kHeader = "ADIF export from the bench\r\n<ADIF_VER:5>2.2.7<EOH>\r\n";

void WriteFile(const std::string& path, const std::string& bytes, bool append = false) {
    std::ofstream file(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    file << bytes;
    if (!file) {
        std::fprintf(stderr, "win_logbook: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// The bench's logbook written whole, a record at a time (the bench holds none of it, so the
// memory measured is the bridge's): records 0 to size - 1, then those appended; edited: the
// first record's name changed, as an edit in Fldigi's logbook dialog.
void WriteLogbook(const std::string& path, int size, const std::vector<int>& appended,
                  bool edited) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << kHeader;
    for (int i = 0; i < size; ++i) {
        std::string record = Record(i);
        if (edited && i == 0) record.replace(record.find("Operator"), 8, "Operatrix");
        file << record;
    }
    for (const int i : appended) file << Record(i);
    if (!file) {
        std::fprintf(stderr, "win_logbook: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

std::string ReadFileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Sends the window WM_NULL every 2 ms from its own thread and keeps the longest wait for
// the answer since the last Take.
class AnswerWatch {
  public:
    explicit AnswerWatch(HWND window)
        : window_(window), thread_([this] {
              while (!stop_) {
                  const auto start = Clock::now();
                  DWORD_PTR result = 0;
                  if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) {
                      failed_ = true;
                  }
                  const double ms = Ms(Clock::now() - start);
                  double longest = longest_.load();
                  while (ms > longest && !longest_.compare_exchange_weak(longest, ms)) {
                  }
                  Sleep(2);
              }
          }) {}
    ~AnswerWatch() {
        stop_ = true;
        thread_.join();
    }
    double Take() { return longest_.exchange(0); }
    bool Failed() const { return failed_; }

  private:
    HWND window_;
    std::atomic<bool> stop_{false}, failed_{false};
    std::atomic<double> longest_{0};
    std::thread thread_;
};

// Runs the window's messages (and so the bridge's 500 ms tick) until done() or timeoutMs.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        platform::Gui().ProcessMessages();
    }
    return true;
}

void Pump(DWORD ms) {
    PumpUntil([] { return false; }, ms);
}

// What Fldigi does, done on a thread of its own as Fldigi is a process of its own, while
// the window's thread goes on with its messages.
template <typename Write>
void WriteAsFldigi(Write write) {
    std::atomic<bool> done{false};
    std::thread fldigi([&] {
        write();
        done = true;
    });
    PumpUntil([&] { return done.load(); }, 60000);
    fldigi.join();
}

std::string Folder(const std::string& base, const std::string& name) {
    const std::string folder = base + name + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* file : {app::kWaitingFileName, app::kTakenFileName, app::kReadFileName}) {
        DeleteFileA((folder + file).c_str());
    }
    return folder;
}

struct Figures {
    int records;
    Memory memory;
    double appendWaitMs, appendToSaveMs, appendToSaveMaxMs, tickToSaveMs, tickToSaveMaxMs;
    double rewriteWaitMs, longestTickMs;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {1000, 10000, 100000};
    int knownRuns = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--known-runs") knownRuns = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--sizes") {
            sizes.clear();
            std::stringstream list(argv[i + 1]);
            for (std::string n; std::getline(list, n, ',');) sizes.push_back(std::atoi(n.c_str()));
        }
    }
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string base =
        std::string(temp) + "win_logbook_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(base.c_str(), nullptr);
    const std::string saves = base + "torvel-saves.adi";
    DeleteFileA(saves.c_str());  // Wine gives a fresh run the same process id

    platform::win32::Win32Backends backends;
    // As the program's entry gives them.
    platform::win32::Win32WindowPost windowPost;
    platform::Current().windowPost = &windowPost;
    platform::ThreadJobRunner logbookJobs;
    platform::Current().logbookJobs = &logbookJobs;
    platform::ThreadJobRunner exportJobs;
    platform::Current().exportJobs = &exportJobs;
    platform::win32::Win32FolderWatch logbookWatch;  // so is the logbook's folder watch
    bench::SimProcess torvel(
        L"torvel-sim.exe",
        L"--no-contest --adif \"" + std::wstring(saves.begin(), saves.end()) + L"\"");
    if (!torvel.Started() ||
        !bench::WaitUntil([] { return FindWindowA("TfmEditNewQso", nullptr) != nullptr; }, 20000)) {
        std::fprintf(stderr, "win_logbook: torvel-sim did not come up\n");
        return 1;
    }
    auto& w = bench::ShowBridgeWindow();
    const HWND window = reinterpret_cast<HWND>(w.frmMain->Handle());
    if (!IsWindow(window)) {
        std::fprintf(stderr, "win_logbook: the bridge's window is not there\n");
        return 1;
    }
    AnswerWatch watch(window);
    double longestTick = 0;
    w.Timer->onTimer = [&] {
        const auto start = Clock::now();
        app::TimerTimer();
        longestTick = std::max(longestTick, Ms(Clock::now() - start));
    };
    w.Timer->SetEnabled(true);  // the bridge's own 500 ms tick

    // TakenQsos.txt of 100,000 keys, against an empty ledger, before any logbook: what a
    // larger one leaves free would hide it.
    const std::string emptyPath = base + "empty.adi";
    WriteFile(emptyPath, "");
    app::StartQsoDelivery(Folder(base, "before"), emptyPath);
    Pump(1000);
    const std::string takenFolder = Folder(base, "taken");
    {
        std::string keys;
        for (int i = 0; i < 100000; ++i) {
            keys.append("DL").append(std::to_string(i)).append("X 20000101 ");
            keys.append(std::to_string(100000 + i)).append(" 20m PSK/PSK31\r\n");
        }
        WriteFile(takenFolder + app::kTakenFileName, keys);
    }
    const Memory beforeTaken = MemoryNow();
    app::ResetQsoDelivery();
    app::StartQsoDelivery(takenFolder, emptyPath);
    Pump(1000);
    const Memory taken = MemoryNow();

    // The baseline: the same program following an empty logbook, after the keys' run, so
    // that what that run left to the heap counts in the baseline too.
    app::ResetQsoDelivery();
    app::StartQsoDelivery(Folder(base, "empty"), emptyPath);
    Pump(1500);
    const Memory baseline = MemoryNow();

    std::vector<Figures> figures;
    int nextQso = 10000000;
    for (const int size : sizes) {
        const std::string path = base + "logbook" + std::to_string(size) + ".adi";
        std::vector<int> appended;
        WriteLogbook(path, size, appended, false);
        app::ResetQsoDelivery();
        app::StartQsoDelivery(Folder(base, std::to_string(size)), path);
        Pump(1500);
        Figures f{size, MemoryNow(), 0, 0, 0, 0, 0, 0, 0};

        // Appends, at a random moment of the tick each: the longest wait and the mean time
        // from the append to Torvel's save; first with the tick alone, then woken by the
        // logbook folder's watch.
        constexpr int kAppends = 5;
        watch.Take();
        for (const bool woken : {false, true}) {
            app::ResetLogbookWake();
            app::SetLogbookStage(app::LogbookStage);
            platform::Current().logbookWatch = woken ? &logbookWatch : nullptr;
            Pump(600);  // a tick sets the watch
            double toSave = 0, longest = 0;
            for (int a = 0; a < kAppends; ++a) {
                Pump(static_cast<DWORD>(100 + (a * 137) % 400));
                const std::string record = Record(nextQso++);
                const std::string call = record.substr(record.find("<CALL:") + 6);
                const std::string callValue =
                    call.substr(call.find('>') + 1, call.find('<') - call.find('>') - 1);
                const auto start = Clock::now();
                WriteAsFldigi([&] { WriteFile(path, record, true); });
                appended.push_back(nextQso - 1);
                if (!PumpUntil(
                        [&] { return ReadFileText(saves).find(callValue) != std::string::npos; },
                        10000)) {
                    std::fprintf(stderr, "win_logbook: Torvel never saved %s (%s)\n",
                                 callValue.c_str(), app::QsoStatusText().c_str());
                    return 1;
                }
                const double ms = Ms(Clock::now() - start);
                toSave += ms;
                longest = std::max(longest, ms);
            }
            (woken ? f.appendToSaveMs : f.tickToSaveMs) = toSave / kAppends;
            (woken ? f.appendToSaveMaxMs : f.tickToSaveMaxMs) = longest;
        }
        Pump(600);
        f.appendWaitMs = watch.Take();

        // Fldigi writes the logbook anew (an edit, its exit): one name edited.
        watch.Take();
        WriteAsFldigi([&] { WriteLogbook(path, size, appended, true); });
        Pump(3000);
        f.rewriteWaitMs = watch.Take();
        f.longestTickMs = longestTick;
        longestTick = 0;
        figures.push_back(f);
    }

    // The known log the panel judges calls by, over a 100,000-record logbook and a
    // 100,000-QSO export of Torvel's log, against the same over two empty files, run after
    // run alternately: its heap bytes, the start (from the known log's start, as the
    // program's, until both files are read, every record is indexed and the panel judges its
    // calls by them) and the window's longest wait meanwhile.
    struct KnownFigures {
        double startMs, waitMs, indexMb;
        std::size_t keys;
        Memory memory;
    };
    const auto knownRun = [&](const std::string& name, const std::string& logbookPath,
                              const std::string& exportPath, std::size_t keys) {
        app::ResetQsoDelivery();
        Pump(600);
        const Memory before = MemoryNow();
        watch.Take();
        const auto start = Clock::now();
        // In the program's order: the known log, Fldigi's logbook, then the settings name
        // the export.
        app::StartKnownLog(base);
        app::StartQsoDelivery(Folder(base, name), logbookPath);
        app::TheKnownLog()->FollowTorvelExport(exportPath);
        const bool indexed = PumpUntil(
            [&] {
                const app::KnownLog* known = app::TheKnownLog();
                return app::FollowedLogbookFound() && !known->Indexing() &&
                       known->KeyCount() >= keys &&
                       app::TheLogMoment().knownKeys == known->KeyCount();
            },
            30000);
        const double startMs = Ms(Clock::now() - start);
        Pump(600);
        const app::KnownLog* known = app::TheKnownLog();
        if (!indexed) {
            std::fprintf(stderr,
                         "win_logbook: the known log holds %zu keys of %zu (logbook %s, %s, "
                         "the panel judges by %zu)\n",
                         known->KeyCount(), keys, app::FollowedLogbookFound() ? "read" : "unread",
                         known->Indexing() ? "indexing" : "indexed", app::TheLogMoment().knownKeys);
            std::exit(1);
        }
        const Memory after = MemoryNow();
        return KnownFigures{
            startMs,
            watch.Take(),
            static_cast<double>(known->MemoryBytes()) / (1 << 20),
            known->KeyCount(),
            {after.workingMb - before.workingMb, after.privateMb - before.privateMb}};
    };
    const std::string emptyExport = base + "empty-export.adi";
    WriteFile(emptyExport, "");
    constexpr int kKnownSize = 100000;
    const std::string knownLogbook = base + "known-logbook.adi";
    const std::string knownExport = base + "known-export.adi";
    WriteLogbook(knownLogbook, kKnownSize, {}, false);
    {
        std::ofstream file(knownExport, std::ios::binary | std::ios::trunc);
        file << kHeader;
        for (int i = 0; i < kKnownSize; ++i) file << Record(50000000 + i);
    }
    knownRun("known-warm-up", knownLogbook, knownExport, 2 * kKnownSize);
    std::vector<KnownFigures> knownEmpty, knownFull;
    for (int run = 0; run < knownRuns; ++run) {
        knownEmpty.push_back(knownRun("known-empty", emptyPath, emptyExport, 0));
        knownFull.push_back(knownRun("known-full", knownLogbook, knownExport, 2 * kKnownSize));
    }

    if (watch.Failed()) {
        std::fprintf(stderr, "win_logbook: the bridge's window stopped answering for 10 s\n");
        return 1;
    }

    std::printf("memory: empty logbook %.1f MB working set, %.1f MB committed\n",
                baseline.workingMb, baseline.privateMb);
    std::printf("%9s %24s %14s %22s %22s %15s %14s\n", "records", "memory over empty",
                "append: wait", "to save, tick mean/max", "to save, woken mean/max",
                "rewrite: wait", "longest tick");
    for (const Figures& f : figures) {
        std::printf(
            "%9d %8.1f MB (%5.1f commit) %11.1f ms %13.0f / %4.0f ms %13.0f / %4.0f ms "
            "(%.2fx / %.2fx) %6.1f ms %11.1f ms\n",
            f.records, f.memory.workingMb - baseline.workingMb,
            f.memory.privateMb - baseline.privateMb, f.appendWaitMs, f.tickToSaveMs,
            f.tickToSaveMaxMs, f.appendToSaveMs, f.appendToSaveMaxMs,
            f.appendToSaveMs / f.tickToSaveMs, f.appendToSaveMaxMs / f.tickToSaveMaxMs,
            f.rewriteWaitMs, f.longestTickMs);
    }
    const auto median = [](const std::vector<KnownFigures>& runs, double KnownFigures::*figure) {
        std::vector<double> values;
        for (const KnownFigures& f : runs) values.push_back(f.*figure);
        std::sort(values.begin(), values.end());
        return std::array<double, 3>{values.front(), values[values.size() / 2], values.back()};
    };
    const auto emptyStart = median(knownEmpty, &KnownFigures::startMs);
    const auto fullStart = median(knownFull, &KnownFigures::startMs);
    const auto emptyWait = median(knownEmpty, &KnownFigures::waitMs);
    const auto fullWait = median(knownFull, &KnownFigures::waitMs);
    const KnownFigures& full = knownFull.back();
    std::printf(
        "known log, 100,000-record logbook + 100,000-QSO export against two empty files, %d "
        "runs each (median, min-max): start until the panel's calls are judged by every record "
        "%.0f ms (%.0f-%.0f) "
        "against %.0f ms (%.0f-%.0f), %.0f ms more; window's longest wait %.1f ms "
        "(%.1f-%.1f) against %.1f ms (%.1f-%.1f); index %.2f MB (%zu keys) against %.2f MB; "
        "process %.1f MB working set (%.1f commit) over the start against %.1f (%.1f)\n",
        knownRuns, fullStart[1], fullStart[0], fullStart[2], emptyStart[1], emptyStart[0],
        emptyStart[2], fullStart[1] - emptyStart[1], fullWait[1], fullWait[0], fullWait[2],
        emptyWait[1], emptyWait[0], emptyWait[2], full.indexMb, full.keys,
        knownEmpty.back().indexMb, full.memory.workingMb, full.memory.privateMb,
        knownEmpty.back().memory.workingMb, knownEmpty.back().memory.privateMb);
    for (int run = 0; run < knownRuns; ++run) {
        std::printf(
            "  run %d: start %.0f ms against %.0f ms, longest wait %.1f ms against %.1f ms\n",
            run + 1, knownFull[run].startMs, knownEmpty[run].startMs, knownFull[run].waitMs,
            knownEmpty[run].waitMs);
    }
    platform::Current().logbookJobs = nullptr;
    platform::Current().exportJobs = nullptr;
    platform::Current().logbookWatch = nullptr;
    std::printf("TakenQsos.txt of 100,000 keys: %.1f MB working set, %.1f MB committed over none\n",
                taken.workingMb - beforeTaken.workingMb, taken.privateMb - beforeTaken.privateMb);
    std::printf(
        "(the window's wait is its longest answer to WM_NULL sent every 2 ms from another "
        "thread; appends fall at spread moments of the 500 ms tick, so with the tick alone one "
        "waits up to a tick for it; woken: by the watch on the logbook's folder; the ratios are "
        "woken over tick alone)\n");
    return 0;
}
