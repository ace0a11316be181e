#include "main/logbook_wake.h"

#include "main/known_log.h"
#include "main/log_moment.h"
#include "main/main_window.h"
#include "platform/platform.h"

namespace app {

namespace {

std::string& WatchedFolder() {
    static std::string folder;
    return folder;
}

std::function<void()>& Stage() {
    static std::function<void()> stage;
    return stage;
}

void StopWatch() {
    if (platform::FolderWatch* watch = platform::Current().logbookWatch) watch->Stop();
    WatchedFolder().clear();
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

void KeepLogbookWatched(const std::string& logbookPath, bool logbookThere,
                        std::function<void()> onWake) {
    platform::FolderWatch* watch = platform::Current().logbookWatch;
    if (watch == nullptr) return;
    if (!logbookThere) {
        if (!WatchedFolder().empty()) StopWatch();
        return;
    }
    const std::string folder = FolderOf(logbookPath);
    if (watch->Watching() && folder == WatchedFolder()) return;
    WatchedFolder().clear();
    if (folder.empty() || !watch->Watch(folder, std::move(onWake))) return;
    WatchedFolder() = folder;
}

void ResetLogbookWake() {
    StopWatch();
    Stage() = nullptr;
}

void SetLogbookStage(std::function<void()> stage) { Stage() = std::move(stage); }

void WakeLogbookStage() {
    // The stage is read when the post runs, on the window's thread that sets it.
    if (platform::WindowPost* post = platform::Current().windowPost) {
        post->Post([] {
            if (!Stage()) return;  // the window has closed
            Stage()();
            // The panel's calls are judged anew at once by what the known log took, as the
            // tick would judge them, with nothing new read from Fldigi.
            const KnownLog* known = TheKnownLog();
            platform::ui::Memo* panel = MainWindow().RxPanel;
            if (known != nullptr && panel != nullptr &&
                SetLogMoment(
                    MomentOf(TheLogMoment(), std::nullopt, std::nullopt, known->KeyCount())))
                panel->ForgetCallStandings();
        });
    }
}

}  // namespace app
