// The main window with its handlers on the in-memory toolkit and window system, for tests
// of start-up, settings, launching, the poll cycle and the panel buttons. Files are real:
// the executable "lives" in a temporary folder, beside its Config.conf and geometry file,
// and the user's profile folder is another folder in it. The shell records its starts.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "companions/fldigi_rpc.h"
#include "companions/launcher.h"
#include "companions/mrp40_link.h"
#include "logger/logger_commands.h"
#include "logger/logger_walk.h"
#include "logger_fixture.h"
#include "logger_test_backends.h"
#include "loopback_http_server.h"
#include "main/app_state.h"
#include "main/form_handlers.h"
#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "main/poll_cycle.h"
#include "main/program_reset.h"
#include "main/wiring.h"
#include "platform/memory/fake_clock.h"
#include "platform/memory/fake_number_format.h"
#include "platform/memory/latin1_text_encoding.h"
#include "platform/memory/memory_single_instance.h"
#include "platform/memory/memory_toolkit.h"
#include "platform/memory/memory_window_system.h"
#include "platform/platform.h"
#include "platform/posix/posix_file_system.h"
#include "settings/settings_store.h"

namespace app_testing {

// The real POSIX files with the executable placed where the test says. The program builds
// some paths with "\" (the logbook under the profile folder); they are turned into "/"
// so that they land in the test's folders.
class TestFileSystem : public platform::FileSystem {
  public:
    std::string executable;
    bool refuseRemove = false;  // as for a file another program holds open
    // File name → the system's reason: its writes fail, as for a file another program has
    // locked, a full disk or a read-only folder.
    std::map<std::string, std::string> refusedWrites;

    static std::string Native(std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }
    bool FileExists(const std::string& path) override { return real_.FileExists(Native(path)); }
    bool RemoveFile(const std::string& path) override {
        return !refuseRemove && real_.RemoveFile(Native(path));
    }
    bool FolderExists(const std::string& path) override { return real_.FolderExists(Native(path)); }
    std::optional<platform::FileStamp> StampOf(const std::string& path) override {
        return real_.StampOf(Native(path));
    }
    std::optional<std::string> ReadFile(const std::string& path, std::string& error) override {
        return real_.ReadFile(Native(path), error);
    }
    std::optional<std::string> ReadFileFrom(const std::string& path, std::uint64_t offset,
                                            std::string& error) override {
        return real_.ReadFileFrom(Native(path), offset, error);
    }
    bool AppendToFile(const std::string& path, const std::string& text, std::string& error,
                      bool flush) override {
        if (Refused(path, error)) return false;
        return real_.AppendToFile(Native(path), text, error, flush);
    }
    bool WriteFileAtomic(const std::string& path, const std::string& content,
                         std::string& error) override {
        if (Refused(path, error)) return false;
        return real_.WriteFileAtomic(Native(path), content, error);
    }
    bool CanWriteFile(const std::string& path, std::string& error) override {
        return real_.CanWriteFile(Native(path), error);
    }
    std::string ExecutablePath() override { return executable; }

  private:
    bool Refused(const std::string& path, std::string& error) const {
        const std::string name = Native(path).substr(Native(path).find_last_of('/') + 1);
        const auto refused = refusedWrites.find(name);
        if (refused == refusedWrites.end()) return false;
        error = refused->second;
        return true;
    }
    platform::posix::PosixFileSystem real_;
};

// Records starts as the logger tests' shell does, and gives the profile folder.
class ProfileShell : public testing_support::RecordingShell {
  public:
    std::string profile;  // empty: the shell cannot give it
    std::vector<int> foldersAsked;

    std::string SpecialFolderPathA(int csidl) override {
        foldersAsked.push_back(csidl);
        return profile;
    }
};

// MRP40's window: three controls above the text control the link reads.
struct Mrp40Window {
    platform::WindowHandle window = 0;
    platform::WindowHandle text = 0;
};

inline constexpr const char* kCheckBoxes[] = {
    "cbFreq",    "cbMode",       "cbWOnly",           "cbFldigiOnTop", "cbSWLMode",
    "cbOmniRig", "cbAutoFldigi", "cbCloseWithFldigi", "cbSpeakLines"};

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "app-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "bin");
        std::filesystem::create_directories(folder_ / "profile");
        files.executable = (folder_ / "bin" / "bridge.exe").string();
        shell.profile = (folder_ / "profile").string();

        saved_ = platform::Current();
        platform::Backends& b = platform::Current();
        b.windows = &windows;
        b.clock = &clock;
        b.files = &files;
        b.shell = &shell;
        b.text = &text;
        b.numbers = &numbers;
        b.instance = &instances;
        ResetModules();
        NewToolkit();
    }

    void TearDown() override {
        ResetModules();
        platform::Current() = saved_;
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    // Everything the program keeps between handlers, back to its start values, as for a
    // new process.
    void ResetModules() {
        instances.held.clear();
        app::ResetProgramState();
    }

    // A fresh toolkit with the main window built and wired, as at program start; without
    // the window for app::RunProgram, which builds it itself.
    void NewToolkit(bool withWindow = true) {
        app::MainWindow() = app::MainWindowControls{};
        toolkit_ = std::make_unique<platform::memory::MemoryToolkit>(&clock);
        platform::Current().toolkit = toolkit_.get();
        if (!withWindow) return;
        app::CreateMainWindowControls();
        app::WireMainWindowHandlers();
    }

    // Window creation and showing, as the program runs them. The window takes Fldigi's
    // port from Config.conf; a test's own Fldigi stays where the test pointed the link.
    void Start() {
        const std::uint16_t port = companions::FldigiPort();
        ASSERT_TRUE(app::FormCreate());
        Form().Show();
        companions::SetFldigiPort(port);
    }
    // The end of a run: the window closes, then the settings are written.
    void Finish() {
        Form().Close();
        std::string error;
        EXPECT_TRUE(settings::SettingsClose(error)) << error;
    }
    // Ends this run and starts the program again on the same folder.
    void Restart() {
        Finish();
        ResetModules();
        NewToolkit();
        Start();
    }

    // --- the main window as the operator meets it ---
    platform::memory::MemoryToolkit& ui() { return *toolkit_; }
    platform::memory::MemoryForm& Form() { return *ui().MainForm(); }
    platform::memory::MemoryEdit& Edit(const std::string& name) {
        return ui().Get<platform::memory::MemoryEdit>(name);
    }
    platform::memory::MemoryButton& Button(const std::string& name) {
        return ui().Get<platform::memory::MemoryButton>(name);
    }
    platform::memory::MemoryCheckBox& Box(const std::string& name) {
        return ui().Get<platform::memory::MemoryCheckBox>(name);
    }
    platform::memory::MemoryMenuItem& Item(const std::string& name) { return ui().Item(name); }
    platform::memory::MemoryMemo& Panel() {
        return ui().Get<platform::memory::MemoryMemo>("RxPanel");
    }
    platform::memory::MemoryLabel& TxRx() {
        return ui().Get<platform::memory::MemoryLabel>("lbTxRx");
    }
    // Ticks exactly the boxes named.
    void CheckOnly(const std::vector<std::string>& names) {
        for (const char* name : kCheckBoxes) {
            Box(name).SetChecked(std::find(names.begin(), names.end(), name) != names.end());
        }
    }
    std::vector<std::string> CheckedBoxes() {
        std::vector<std::string> names;
        for (const char* name : kCheckBoxes) {
            if (Box(name).Checked()) names.push_back(name);
        }
        return names;
    }

    // --- files ---
    std::string BinPath(const std::string& name) const { return (folder_ / "bin" / name).string(); }
    std::string ConfigPath() const { return BinPath("Config.conf"); }
    std::string LogbookPath() const {
        return (folder_ / "profile" / "fldigi.files" / "logs" / "logbook.adi").string();
    }
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A Config.conf whose Settings element holds these key elements.
    void WriteConfig(const std::string& keys) const {
        WriteBytes(ConfigPath(),
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<CONFIG>\r\n  <Settings>" + keys +
                       "</Settings>\r\n</CONFIG>\r\n");
    }
    // Fldigi's logbook with one QSO in it.
    void CreateLogbook() const {
        std::filesystem::create_directories(std::filesystem::path(LogbookPath()).parent_path());
        WriteBytes(LogbookPath(), "<CALL:6>DL1ABC<QSO_DATE:8>20261230<TIME_ON:6>143200<EOR>\r\n");
    }
    bool LogbookExists() const { return std::filesystem::exists(LogbookPath()); }

    // --- the other programs' windows ---
    testing_support::NewQsoWindow AddTorvel() { return testing_support::AddNewQsoWindow(windows); }
    platform::WindowHandle AddFldigiWindow() {
        return windows.AddTopLevel({"fldigi", "fldigi ver4.1.23", 3, false, std::nullopt});
    }
    Mrp40Window AddMrp40() {
        Mrp40Window m;
        m.window = windows.AddTopLevel(
            {"ThunderRT6FormDC", companions::kMrp40Title, 9, false, std::nullopt});
        for (int i = 0; i < 3; ++i) windows.AddChild(m.window, "Button", "b");
        m.text = windows.AddChild(m.window, "Edit");
        return m;
    }
    // The WM_SETTEXT texts sent to a window, in order.
    std::vector<std::string> TextsSentTo(platform::WindowHandle window) const {
        std::vector<std::string> texts;
        for (const auto& call : windows.Calls()) {
            const bool send =
                call.function == "SendMessageA" || call.function == "SendMessageTimeoutA";
            if (send && call.window == window && call.message == platform::msg::kSetText) {
                texts.push_back(call.text.value_or("(null)"));
            }
        }
        return texts;
    }
    // The menu commands posted to a window (the low word of WM_COMMAND's wParam).
    std::vector<std::uintptr_t> CommandsPostedTo(platform::WindowHandle window) const {
        std::vector<std::uintptr_t> ids;
        for (const auto& m : windows.Posted()) {
            if (m.window == window && m.message == platform::msg::kCommand) ids.push_back(m.wParam);
        }
        return ids;
    }

    std::filesystem::path folder_;
    platform::memory::MemoryWindowSystem windows;
    platform::memory::FakeClock clock;
    TestFileSystem files;
    ProfileShell shell;
    platform::memory::Latin1TextEncoding text;
    platform::memory::FakeNumberFormat numbers;
    platform::memory::MemorySingleInstance instances;

  private:
    std::unique_ptr<platform::memory::MemoryToolkit> toolkit_;
    platform::Backends saved_;
};

// A loopback URL where nothing listens: every Fldigi operation fails at once.
inline std::uint16_t NothingListening() { return loopback::UnusedLoopbackPort(); }

}  // namespace app_testing
