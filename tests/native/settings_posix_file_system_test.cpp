/*
 * Runs the POSIX file system against a real folder and checks what is left on disk after each
 * call. The atomic write gets most of the attention: it must replace the target whole or not at
 * all, keep its permissions and leave no temporary file of its own. Limits, signals and file locks
 * of the system are used to bring about a failed write and a writer that is still alive.
 */
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "platform/posix/posix_file_system.h"
#include "settings_test_folder.h"

namespace {

using PosixFileSystemTest = SettingsFolderTest;

TEST_F(PosixFileSystemTest, TellsFilesFromFoldersAndRemovesFiles) {
    std::filesystem::create_directory(PathOf("folder"));
    WriteBytes(PathOf("file"), "x");
    EXPECT_TRUE(files_.FileExists(PathOf("file")));
    EXPECT_FALSE(files_.FileExists(PathOf("folder")));
    EXPECT_FALSE(files_.FileExists(PathOf("missing")));
    EXPECT_FALSE(files_.RemoveFile(PathOf("missing")));
    EXPECT_TRUE(files_.RemoveFile(PathOf("file")));
    EXPECT_FALSE(files_.FileExists(PathOf("file")));

    std::string error;
    EXPECT_EQ(files_.ReadFile(PathOf("missing"), error), std::nullopt);
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(files_.ReadFile(PathOf("folder"), error), std::nullopt);
    EXPECT_EQ(error, "Is a directory");
    EXPECT_TRUE(files_.FileExists(files_.ExecutablePath()));
}

TEST_F(PosixFileSystemTest, ReplacesTheTargetAndKeepsItsPermissions) {
    std::string target = PathOf("Zürich Ω.conf");
    std::string error;
    ASSERT_TRUE(files_.WriteFileAtomic(target, "first", error)) << error;
    // The new content arrives in a new file that takes the target's place, so the mode has to be
    // carried over or it would fall back to a default.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    std::string big(3 << 20, 'b');
    ASSERT_TRUE(files_.WriteFileAtomic(target, big, error)) << error;
    EXPECT_EQ(files_.ReadFile(target, error), big);
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Zürich Ω.conf"});
}

// A write that fails half way (here the file-size limit stands in for a full disk)
// leaves the old file as it was and removes the temporary file.
TEST_F(PosixFileSystemTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
    std::string target = PathOf("Config.conf");
    std::string error;
    ASSERT_TRUE(files_.WriteFileAtomic(target, "old content", error)) << error;

    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // code can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = files_.WriteFileAtomic(target, std::string(100000, 'n'), error);
    // Restored before any check, because the limit holds for the whole process and a failed check
    // might return early.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(ReadBytes(target), "old content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"Config.conf"});
}

// Temporary files of writers that were killed are removed by the next write; one
// that a live writer holds, and files that only look similar, stay.
TEST_F(PosixFileSystemTest, TheNextWriteRemovesTemporaryFilesOfDeadWriters) {
    const std::vector<std::string> stale = {"Config.conf.1f2e-0-9a8b7c.tmp",
                                            "Config.conf.3-1-0.tmp"};
    // Near misses of the pattern: no three parts joined by dashes, an upper-case ending, or
    // another target's name.
    const std::vector<std::string> kept = {"Config.conf.backup.tmp", "Config.conf.tmp",
                                           "Config.conf.12.TMP", "Other.conf.1-0-0.tmp",
                                           "Config.conf.bak"};
    for (const std::string& name : stale) WriteBytes(PathOf(name), "half");
    for (const std::string& name : kept) WriteBytes(PathOf(name), "keep");
    std::string live = PathOf("Config.conf.77-0-1.tmp");
    WriteBytes(live, "being written");
    int liveFd = open(live.c_str(), O_RDONLY);
    // The lock belongs to this open descriptor, so another open of the same file conflicts with it
    // even within one process. It must stay open until the write is done.
    ASSERT_EQ(flock(liveFd, LOCK_EX), 0);

    std::string error;
    ASSERT_TRUE(files_.WriteFileAtomic(PathOf("Config.conf"), "new", error)) << error;
    close(liveFd);

    std::vector<std::string> expected = kept;
    expected.push_back("Config.conf");
    expected.push_back("Config.conf.77-0-1.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

}  // namespace
