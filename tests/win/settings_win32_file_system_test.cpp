/*
 * Runs the Win32 file layer, and the settings store on top of it, against real files in a test
 * folder. Paths go in as UTF-8, while the results are checked separately through the fixture's
 * wide-character helpers, so a wrong conversion cannot hide by being made twice. Listing the
 * folder after a write shows whether a temporary file stayed behind. In the store test a value
 * counts as saved only once SettingsClose has succeeded.
 */
#include <gtest/gtest.h>

#include "platform/win32/win32_file_system.h"
#include "settings/settings_store.h"
#include "settings_win_folder.h"

namespace {

using Win32FileSystemTest = SettingsWinFolderTest;

// The omega is not in the Western Windows code page, so a path passed through the narrow file
// functions there would miss this file.
const std::wstring kConfig = L"Config \u03a9.conf";

TEST_F(Win32FileSystemTest, ReplacesAFileWhosePathNeedsUtf16) {
    std::string path = PathOf(kConfig);
    std::string error;
    ASSERT_TRUE(files_.WriteFileAtomic(path, "first", error)) << error;
    // 11 bytes of UTF-8 text and 3 MiB of filler, 3,145,739 bytes in all, replace the 5 bytes of
    // the first write.
    std::string second = "Z\xC3\xBCrich \xCE\xA9 " + std::string(3 << 20, 'x');
    ASSERT_TRUE(files_.WriteFileAtomic(path, second, error)) << error;
    EXPECT_EQ(ReadBytes(kConfig), second) << "found under its UTF-16 name";
    EXPECT_EQ(files_.ReadFile(path, error), second);
    EXPECT_TRUE(files_.FileExists(path));
    EXPECT_EQ(Entries(), std::vector<std::wstring>{kConfig});
}

TEST_F(Win32FileSystemTest, ARefusedWriteKeepsTheOldFileAndSaysWhy) {
    WriteBytes(kConfig, "old");
    // The read-only attribute is what makes Windows refuse the replacement; the old bytes must
    // survive it.
    ASSERT_TRUE(SetFileAttributesW((folder_ / kConfig).c_str(), FILE_ATTRIBUTE_READONLY));
    std::string error;
    EXPECT_FALSE(files_.WriteFileAtomic(PathOf(kConfig), "new", error));
    EXPECT_EQ(error, SystemMessage(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadBytes(kConfig), "old");

    // A folder already holding the target's name is refused too, while a missing parent folder
    // gives a different error, path not found.
    std::filesystem::create_directory(folder_ / L"folder");
    EXPECT_FALSE(files_.WriteFileAtomic(PathOf(L"folder"), "new", error));
    EXPECT_EQ(error, SystemMessage(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(files_.WriteFileAtomic(PathOf(L"missing\\x.conf"), "new", error));
    EXPECT_EQ(error, SystemMessage(ERROR_PATH_NOT_FOUND));
    // Neither refused write may leave a temporary file. The listing is compared in sorted order,
    // capital C before small f.
    EXPECT_EQ(Entries(), (std::vector<std::wstring>{kConfig, L"folder"}));
}

TEST_F(Win32FileSystemTest, TellsFilesFromFoldersAndRemovesFiles) {
    std::filesystem::create_directory(folder_ / L"folder \u03a9");
    WriteBytes(L"file \u03a9", "x");
    EXPECT_TRUE(files_.FileExists(PathOf(L"file \u03a9")));
    EXPECT_FALSE(files_.FileExists(PathOf(L"folder \u03a9")));
    EXPECT_FALSE(files_.FileExists(PathOf(L"missing")));
    EXPECT_TRUE(files_.RemoveFile(PathOf(L"file \u03a9")));
    // Removing a file that is already gone reports false.
    EXPECT_FALSE(files_.RemoveFile(PathOf(L"file \u03a9")));
    EXPECT_FALSE(files_.FileExists(PathOf(L"file \u03a9")));

    std::string error;
    EXPECT_EQ(files_.ReadFile(PathOf(L"missing"), error), std::nullopt);
    EXPECT_EQ(error, SystemMessage(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(files_.ReadFile(PathOf(L"folder \u03a9"), error), std::nullopt);
    // Only some message is required here, not a particular system error.
    EXPECT_FALSE(error.empty());

    std::string executable = files_.ExecutablePath();
    EXPECT_TRUE(executable.ends_with("win_tests.exe")) << executable;
    EXPECT_TRUE(files_.FileExists(executable));
}

// Temporary files of writers that were killed are removed by the next write; one
// that a live writer holds open, and files that only look similar, stay.
TEST_F(Win32FileSystemTest, TheNextWriteRemovesTemporaryFilesOfDeadWriters) {
    // A temporary name is the target's full name, a dot, three hexadecimal groups joined by
    // dashes, and .tmp.
    const std::wstring stale[] = {kConfig + L".1f2e-0-9a8b7c.tmp", kConfig + L".3-1-0.tmp"};
    // Each name misses one part of that pattern: the groups are a word, the groups are absent, the
    // target is another file, or the ending is not .tmp.
    const std::wstring kept[] = {kConfig + L".backup.tmp", kConfig + L".tmp",
                                 L"Other.conf.1-0-0.tmp", kConfig + L".bak"};
    for (const std::wstring& name : stale) WriteBytes(name, "half");
    for (const std::wstring& name : kept) WriteBytes(name, "keep");
    const std::wstring live = kConfig + L".77-0-1.tmp";
    // Share mode 0 denies others every access, deletion included, for as long as the handle is
    // open. The name itself fits the pattern, so only the open handle protects the file.
    HANDLE held = CreateFileW((folder_ / live).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    std::string error;
    EXPECT_TRUE(files_.WriteFileAtomic(PathOf(kConfig), "new", error)) << error;
    // The handle must stay open until the write is over, or the file would be removed as stale.
    CloseHandle(held);

    std::vector<std::wstring> expected(std::begin(kept), std::end(kept));
    expected.push_back(kConfig);
    expected.push_back(live);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

// The store on real Win32 files: a non-ASCII path stored in a folder whose own name
// is non-ASCII reads back exactly after a restart.
TEST_F(Win32FileSystemTest, TheStoreKeepsANonAsciiPathAcrossARestart) {
    const std::string fldigi = "C:\\Program Files\\Z\xC3\xBCrich \xCE\xA9\\fldigi.exe";
    settings::SettingsOpen(PathOf(L"Config.conf"));
    settings::SettingsWriteString("Settings", "Fldigi", fldigi);
    std::string error;
    ASSERT_TRUE(settings::SettingsClose(error)) << error;
    EXPECT_TRUE(
        ReadBytes(L"Config.conf").starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"));

    // Opening again after the close stands in for the restart: the value has to come from the
    // file.
    settings::SettingsOpen(PathOf(L"Config.conf"));
    EXPECT_EQ(settings::SettingsReadString("Settings", "Fldigi", ""), fldigi);
    ASSERT_TRUE(settings::SettingsClose(error)) << error;

    ASSERT_TRUE(SetFileAttributesW((folder_ / L"Config.conf").c_str(), FILE_ATTRIBUTE_READONLY));
    settings::SettingsOpen(PathOf(L"Config.conf"));
    settings::SettingsWriteString("Settings", "Fldigi", "");
    EXPECT_FALSE(settings::SettingsClose(error));
    // The store's message names the path as the caller gave it, followed by the system's reason.
    EXPECT_EQ(error, "Unable to write configuration file " + PathOf(L"Config.conf") + ": " +
                         SystemMessage(ERROR_ACCESS_DENIED));
}

}  // namespace
