// Backends for the logger and companion tests: the in-memory window system, the Latin-1
// stand-in for the ANSI code page, a fake clock, a shell that records its starts, and a
// toolkit that offers only what Delay and the wait for a window use.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../stub_toolkit.h"
#include "logger/logger_fields.h"
#include "logger/logger_walk.h"
#include "platform/memory/fake_clock.h"
#include "platform/memory/latin1_text_encoding.h"
#include "platform/memory/memory_window_system.h"
#include "platform/platform.h"

namespace testing_support {

struct ShellStart {
    std::string file, parameters, directory;
};

class RecordingShell : public platform::Shell {
  public:
    std::vector<ShellStart> starts;
    platform::ExecuteResult answer{true, 0, ""};
    std::function<void()> onStart;  // runs after a start is recorded

    std::string SpecialFolderPathA(int) override { return {}; }
    platform::ExecuteResult ShellExecuteA(const std::string& file, const std::string& parameters,
                                          const std::string& directory) override {
        starts.push_back({file, parameters, directory});
        if (onStart) onStart();
        return answer;
    }
};

// Only message processing and the closing flag; every factory gives nothing.
using LoopOnlyToolkit = StubToolkit;

class StubCheckBox : public platform::ui::CheckBox {
  public:
    explicit StubCheckBox(bool checked) : checked_(checked) {}
    platform::WindowHandle Handle() const override { return 0; }
    void SetEnabled(bool) override {}
    bool Enabled() const override { return true; }
    void SetChecked(bool checked) override { checked_ = checked; }
    bool Checked() const override { return checked_; }

  private:
    bool checked_;
};

// Installs the backends for one test and puts the previous ones back afterwards.
class TestBackends {
  public:
    platform::memory::MemoryWindowSystem windows;
    platform::memory::Latin1TextEncoding text;
    platform::memory::FakeClock clock;
    RecordingShell shell;
    LoopOnlyToolkit toolkit;

    TestBackends() : saved_(platform::Current()) {
        platform::Backends& b = platform::Current();
        b.windows = &windows;
        b.text = &text;
        b.clock = &clock;
        b.shell = &shell;
        b.toolkit = &toolkit;
        logger::ResetLoggerLink();
        logger::ForgetLoggerControls();
    }
    ~TestBackends() { platform::Current() = saved_; }
    TestBackends(const TestBackends&) = delete;
    TestBackends& operator=(const TestBackends&) = delete;

  private:
    platform::Backends saved_;
};

}  // namespace testing_support
