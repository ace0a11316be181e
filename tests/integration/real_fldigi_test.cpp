// The bridge's Fldigi operations against Debian's fldigi, natively over loopback. The
// ctest fixture starts fldigi (scripts/real-fldigi.sh) before this program runs, with
// PULSE_SERVER naming its sound server.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "integration/real_fldigi_cases.h"

extern char** environ;

namespace real_fldigi {
namespace {

// A program run beside the test, ended by pid with a bounded wait.
class Child {
  public:
    Child() = default;
    explicit Child(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    }
    ~Child() { Stop(SIGKILL); }
    Child& operator=(Child&& other) noexcept {
        Stop(SIGKILL);
        pid_ = other.pid_;
        other.pid_ = 0;
        return *this;
    }

    bool Started() const { return pid_ > 0; }
    // True once the program has ended with exit code 0 within the limit.
    bool EndsCleanly(int limitMs) {
        int status = 0;
        const bool ended =
            WaitUntil([&] { return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_; }, limitMs);
        if (!ended) return false;
        pid_ = 0;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Sends the signal and waits for the end; kills it when it does not end in time.
    bool Stop(int signal) {
        if (pid_ <= 0) return false;
        kill(pid_, signal);
        const bool ended = WaitUntil([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; });
        if (!ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = 0;
        return ended;
    }

  private:
    pid_t pid_ = 0;
};

// The air through PulseAudio's own tools, raw 8 kHz mono samples in a temporary file.
class PulseToolsAir : public Air {
  public:
    PulseToolsAir()
        : file_(std::filesystem::temp_directory_path() /
                ("real_fldigi_air_" + std::to_string(getpid()) + ".raw")) {}
    ~PulseToolsAir() override {
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }

    bool StartRecording() override {
        recorder_ = Child(Tool("parec", "air.monitor"));
        return recorder_.Started() && WaitUntil([&] { return std::filesystem::exists(file_); });
    }
    bool StopRecording() override { return recorder_.Stop(SIGINT); }
    bool PlayBack(int limitMs) override {
        Child player(Tool("pacat", "air"));
        return player.Started() && player.EndsCleanly(limitMs);
    }

  private:
    std::vector<std::string> Tool(const char* name, const char* device) const {
        return {name,          std::string("--device=") + device,
                "--raw",       "--format=s16le",
                "--rate=8000", "--channels=1",
                file_.string()};
    }

    std::filesystem::path file_;
    Child recorder_;
};

}  // namespace

std::unique_ptr<Air> OpenAir() {
    if (std::getenv("PULSE_SERVER") == nullptr) {
        ADD_FAILURE() << "PULSE_SERVER must name fldigi's sound server, "
                         "unix:<state-dir>/pulse/native";
        return nullptr;
    }
    return std::make_unique<PulseToolsAir>();
}

}  // namespace real_fldigi
