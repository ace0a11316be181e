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
    explicit Child(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    }
    ~Child() { Stop(SIGKILL); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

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
    void Stop(int signal) {
        if (pid_ <= 0) return;
        kill(pid_, signal);
        if (!WaitUntil([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, 3000)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = 0;
    }

  private:
    pid_t pid_ = 0;
};

// Raw 8 kHz mono samples, as the two PulseAudio tools read and write them.
std::vector<std::string> PulseTool(const char* tool, const char* device, const std::string& file) {
    return {tool,          std::string("--device=") + device,
            "--raw",       "--format=s16le",
            "--rate=8000", "--channels=1",
            file};
}

class RealFldigiOnAir : public RealFldigi {
  protected:
    void SetUp() override {
        RealFldigi::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(std::getenv("PULSE_SERVER"), nullptr)
            << "PULSE_SERVER must name fldigi's sound server (unix:<state-dir>/pulse/native)";
        recording_ = std::filesystem::temp_directory_path() /
                     ("real_fldigi_air_" + std::to_string(getpid()) + ".raw");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(recording_, ignored);
        SetText("modem.set_by_name", "BPSK31");
        RealFldigi::TearDown();
    }

    std::filesystem::path recording_;
};

// Fldigi hears only its sound card. Its own transmission, recorded from the air and
// played back, is received text: exactly what FldigiGetRxData hands on.
TEST_F(RealFldigiOnAir, RxDataIsWhatFldigiDecoded) {
    const std::string text = "CQ CQ DE DL1ABC Z\xC3\xBCrich & <K>";
    SetText("modem.set_by_name", "BPSK250");
    ASSERT_TRUE(Settles<std::string>(companions::FldigiGetModemName, "BPSK250"));
    {
        Child recorder(PulseTool("parec", "air.monitor", recording_.string()));
        ASSERT_TRUE(recorder.Started());
        ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(recording_); }));
        // "^r" at the end of the text brings fldigi back to receive once it is sent.
        SetText("text.add_tx", text + "^r");
        CallRaw("main.tx");
        EXPECT_TRUE(Settles<std::string>(companions::FldigiGetTrxStatus, "tx"));
        ASSERT_TRUE(Settles<std::string>(companions::FldigiGetTrxStatus, "rx", kTransmitLimitMs));
        recorder.Stop(SIGINT);
    }
    EXPECT_EQ(companions::FldigiGetRxData(), "") << "fldigi heard itself while sending";

    Child player(PulseTool("pacat", "air", recording_.string()));
    ASSERT_TRUE(player.Started());
    std::string received;
    const bool decoded = WaitUntil(
        [&] {
            received += companions::FldigiGetRxData();
            return received.find(text) != std::string::npos;
        },
        kTransmitLimitMs);
    EXPECT_TRUE(decoded) << "received \"" << received << "\"";
    EXPECT_TRUE(player.EndsCleanly(kTransmitLimitMs));
    EXPECT_FALSE(xmlrpc::LastCallFailed) << xmlrpc::LastFaultString;
}

}  // namespace
}  // namespace real_fldigi
