// The QSO journal: a line per event behind the local time, and never larger than its limit
// by more than a line: past it, the older half goes, cut at a line.
#include "main/qso_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/memory/fake_clock.h"
#include "platform/platform.h"
#include "platform/posix/posix_file_system.h"

namespace {

TEST(QsoJournal, KeepsItsNewerHalfPastItsLimit) {
    const platform::Backends saved = platform::Current();
    platform::posix::PosixFileSystem files;
    platform::memory::FakeClock clock;
    clock.Set(14 * 3600 * 1000 + 32 * 60 * 1000 + 7000);
    platform::Current().files = &files;
    platform::Current().clock = &clock;
    const auto folder =
        std::filesystem::temp_directory_path() / ("journal-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / app::kJournalFileName).string();

    app::OpenQsoJournal(folder.string() + "/");
    app::JournalQso("taken from Fldigi: DL1ABC");
    const auto read = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    EXPECT_EQ(read(), "2026-12-30 14:32:07  taken from Fldigi: DL1ABC\r\n");

    const std::string event(500, 'x');
    for (int i = 0; i < 2500; ++i) app::JournalQso(std::to_string(i) + " " + event);
    const std::string text = read();
    EXPECT_LE(text.size(), app::kJournalMaxBytes);
    EXPECT_GT(text.size(), app::kJournalMaxBytes / 3);
    EXPECT_EQ(text.substr(0, 11), "2026-12-30 ") << "cut at the start of a line";
    EXPECT_NE(text.find("2499 " + event + "\r\n"), std::string::npos) << "the newest stays";
    EXPECT_EQ(text.find("DL1ABC"), std::string::npos) << "the oldest went";

    // Opened again, it goes on from its size.
    app::OpenQsoJournal(folder.string() + "/");
    app::JournalQso("saved in Torvel: OK1AA");
    EXPECT_EQ(read().size(),
              text.size() + std::string("2026-12-30 14:32:07  saved in Torvel: OK1AA\r\n").size());

    app::ResetQsoJournal();
    std::filesystem::remove_all(folder);
    platform::Current() = saved;
}

}  // namespace
