// Config.conf when its writer dies: config-writer (sim/config-writer) changes one value
// through the settings store with a slowed write and is killed after a random delay,
// round after round. The file must always be exactly the old or the new document,
// and temporary files of killed writers must not pile up.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "settings_win_folder.h"

namespace {

std::wstring WriterPath() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return (std::filesystem::path(self).parent_path() / L"config-writer.exe").wstring();
}

// One run of config-writer with its standard output read through a pipe. It runs
// without a console: under Wine a console process that is killed can leave its
// console host behind, holding the test runner's output open.
class WriterProcess {
  public:
    explicit WriterProcess(const std::wstring& arguments) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE writeEnd = nullptr;
        if (!CreatePipe(&output_, &writeEnd, &inherit, 0)) return;
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        std::wstring commandLine = L"\"" + WriterPath() + L"\" " + arguments;
        PROCESS_INFORMATION process{};
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                           nullptr, nullptr, &startup, &process)) {
            process_ = process.hProcess;
            CloseHandle(process.hThread);
        } else {
            startError_ = GetLastError();
        }
        CloseHandle(writeEnd);
    }
    ~WriterProcess() {
        if (process_) {
            TerminateProcess(process_, 99);
            WaitForSingleObject(process_, 10000);
            CloseHandle(process_);
        }
        if (output_) CloseHandle(output_);
    }
    bool Started() const { return process_ != nullptr; }
    DWORD StartError() const { return startError_; }

    // True when the process ended by itself within ms milliseconds.
    bool WaitFor(DWORD ms) {
        ULONGLONG deadline = GetTickCount64() + ms;
        for (;;) {
            Drain();
            if (WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) {
                Drain();
                return true;
            }
            if (GetTickCount64() >= deadline) return false;
            Sleep(1);
        }
    }
    void Kill() {
        TerminateProcess(process_, 99);
        WaitForSingleObject(process_, 10000);
        Drain();
    }
    DWORD ExitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(process_, &code);
        return code;
    }
    bool Said(const std::string& word) const { return text_.find(word) != std::string::npos; }
    const std::string& Text() const { return text_; }

  private:
    void Drain() {
        DWORD available = 0;
        while (PeekNamedPipe(output_, nullptr, 0, nullptr, &available, nullptr) && available) {
            char buffer[512];
            DWORD read = 0;
            if (!ReadFile(output_, buffer, sizeof buffer, &read, nullptr) || read == 0) return;
            text_.append(buffer, read);
        }
    }

    HANDLE process_ = nullptr;
    HANDLE output_ = nullptr;
    DWORD startError_ = 0;
    std::string text_;
};

using SettingsKillTest = SettingsWinFolderTest;

TEST_F(SettingsKillTest, AKilledWriterLeavesEitherTheOldOrTheNewFile) {
    constexpr int kRounds = 200;
    const std::wstring values[2] = {std::wstring(2000, L'a'), std::wstring(2000, L'b')};
    const std::wstring config = L"Config.conf";
    auto arguments = [&](int which) {
        return L"\"" + (folder_ / config).wstring() + L"\" Fldigi " + values[which] +
               L" --slow 16 1";
    };
    auto temporaries = [&] {
        int count = 0;
        for (const std::wstring& name : Entries()) count += name != config;
        return count;
    };

    // Complete runs give both documents and the time a whole run takes.
    std::string documents[2];
    ULONGLONG wholeRunMs = 0;
    for (int which : {0, 1}) {
        ULONGLONG start = GetTickCount64();
        WriterProcess writer(arguments(which));
        ASSERT_TRUE(writer.Started()) << "config-writer.exe beside win_tests.exe";
        ASSERT_TRUE(writer.WaitFor(30000));
        ASSERT_EQ(writer.ExitCode(), 0u) << writer.Text();
        wholeRunMs = std::max(wholeRunMs, GetTickCount64() - start);
        documents[which] = ReadBytes(config);
    }
    ASSERT_NE(documents[0], documents[1]);

    std::mt19937 random(20240501);
    std::uniform_int_distribution<int> delay(0, static_cast<int>(wholeRunMs * 5 / 4));
    int current = 1;
    int finished = 0, killedBeforeWrite = 0, killedInWrite = 0, killedAfterWrite = 0;
    int keptOld = 0, gotNew = 0, killedInWriteGotNew = 0, leftTemporary = 0, mostTemporaries = 0;
    for (int round = 0; round < kRounds; ++round) {
        int next = 1 - current;
        WriterProcess writer(arguments(next));
        ASSERT_TRUE(writer.Started()) << "round " << round << ", error " << writer.StartError();
        bool ended = writer.WaitFor(static_cast<DWORD>(delay(random)));
        if (!ended) writer.Kill();

        std::string content = ReadBytes(config);
        ASSERT_TRUE(content == documents[0] || content == documents[1])
            << "round " << round << ": " << content.size() << " bytes";
        bool isNew = content == documents[next];
        if (ended) {
            ++finished;
            EXPECT_EQ(writer.ExitCode(), 0u) << writer.Text();
            EXPECT_TRUE(isNew) << "round " << round;
        } else if (!writer.Said("writing")) {
            ++killedBeforeWrite;
            EXPECT_FALSE(isNew) << "round " << round;
        } else if (!writer.Said("done")) {
            ++killedInWrite;
            killedInWriteGotNew += isNew;
        } else {
            ++killedAfterWrite;
        }
        (isNew ? gotNew : keptOld)++;
        if (isNew) current = next;

        int left = temporaries();
        leftTemporary += left > 0;
        mostTemporaries = std::max(mostTemporaries, left);
        // Every writer that gets as far as making its own temporary file has removed
        // those of the writers before it.
        ASSERT_LE(left, 1) << "round " << round;
    }

    WriterProcess last(arguments(1 - current));
    ASSERT_TRUE(last.WaitFor(30000));
    EXPECT_EQ(last.ExitCode(), 0u) << last.Text();
    EXPECT_EQ(temporaries(), 0);
    EXPECT_EQ(ReadBytes(config), documents[1 - current]);

    std::printf(
        "kill rounds %d (whole run %llu ms): finished %d, killed before the write %d, "
        "killed during the write %d (%d of them after the move), killed after it %d; "
        "file kept old %d, new %d, never torn; a temporary file was left in %d rounds, "
        "never more than %d\n",
        kRounds, wholeRunMs, finished, killedBeforeWrite, killedInWrite, killedInWriteGotNew,
        killedAfterWrite, keptOld, gotNew, leftTemporary, mostTemporaries);
    EXPECT_GT(killedInWrite, kRounds / 10) << "the delays should hit the write often";
}

}  // namespace
