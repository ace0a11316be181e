// The QSO journal: a line per event behind the local time, never larger than its bound
// once opened, cut at the start of a line, and rewritten only now and then, not per line.
#include "main/qso_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/memory/fake_clock.h"
#include "platform/platform.h"
#include "platform/posix/posix_file_system.h"

namespace {

// The real files, counting how often the journal is written anew.
class CountingFiles : public platform::posix::PosixFileSystem {
  public:
    bool WriteFileAtomic(const std::string& path, const std::string& content,
                         std::string& error) override {
        ++rewrites;
        return PosixFileSystem::WriteFileAtomic(path, content, error);
    }
    int rewrites = 0;
};

class QsoJournal : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::Current();
        clock.Set(14 * 3600 * 1000 + 32 * 60 * 1000 + 7000);
        platform::Current().files = &files;
        platform::Current().clock = &clock;
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        app::ResetQsoJournal();
        std::filesystem::remove_all(folder);
        platform::Current() = saved_;
    }
    void Open() { app::OpenQsoJournal(folder.string() + "/"); }
    std::string Read() const {
        std::ifstream in(path, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    CountingFiles files;
    platform::memory::FakeClock clock;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("journal-" + std::to_string(::getpid()));
    const std::string path = (folder / app::kJournalFileName).string();

  private:
    platform::Backends saved_;
};

TEST_F(QsoJournal, StaysWithinItsBoundAndIsRewrittenOnlyOncePerHalfMegabyte) {
    Open();
    app::JournalQso("taken from Fldigi: DL1ABC");
    EXPECT_EQ(Read(), "2026-12-30 14:32:07  taken from Fldigi: DL1ABC\r\n");

    // 3500 lines of about 530 bytes: 1.8 MB written in all.
    const std::string event(500, 'x');
    std::size_t largest = 0;
    for (int i = 0; i < 3500; ++i) {
        app::JournalQso(std::to_string(i) + " " + event);
        largest = std::max(largest, static_cast<std::size_t>(std::filesystem::file_size(path)));
    }
    EXPECT_LE(largest, app::kJournalMaxBytes);
    EXPECT_EQ(files.rewrites, 2) << "past 1 MB once, and again 512 KB later";
    const std::string text = Read();
    EXPECT_EQ(text.substr(0, 11), "2026-12-30 ") << "cut at the start of a line";
    EXPECT_NE(text.find("3499 " + event + "\r\n"), std::string::npos) << "the newest stays";
    EXPECT_EQ(text.find("DL1ABC"), std::string::npos) << "the oldest went";

    // Opened again, it goes on from its size.
    Open();
    app::JournalQso("saved in Torvel: OK1AA");
    EXPECT_EQ(Read().size(),
              text.size() + std::string("2026-12-30 14:32:07  saved in Torvel: OK1AA\r\n").size());
}

// A journal that grew far past its bound (an older bridge halved it only now and then) is
// within it as soon as the bridge starts, from the start of a line, with its newest lines.
TEST_F(QsoJournal, AJournalFarOverItsBoundIsCutToItAtStart) {
    {
        std::ofstream out(path, std::ios::binary);
        const std::string line = "2026-12-29 10:00:00  " + std::string(80, 'o') + "\r\n";
        for (std::size_t written = 0; written < 50u * 1024 * 1024; written += line.size())
            out << line;
        out << "2026-12-29 23:59:59  saved in Torvel: OK2SLO\r\n";
    }
    Open();
    const std::string text = Read();
    EXPECT_LE(text.size(), app::kJournalMaxBytes);
    EXPECT_GT(text.size(), app::kJournalKeptBytes - 200);
    EXPECT_EQ(text.substr(0, 21), "2026-12-29 10:00:00  ") << "cut at the start of a line";
    EXPECT_EQ(text.substr(text.size() - 25), "saved in Torvel: OK2SLO\r\n");
    EXPECT_EQ(files.rewrites, 1);
    std::printf("[ journal ] 50 MB at start, %zu bytes after\n", text.size());

    app::JournalQso("taken from Fldigi: DL1ABC");
    EXPECT_EQ(files.rewrites, 1) << "not rewritten for the next line";
    EXPECT_EQ(Read().size(), text.size() + 48);
}

}  // namespace
