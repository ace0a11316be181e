// A fresh folder under the system's temporary folder for one test, removed afterwards,
// with the real POSIX file system installed as the program's file backend.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/posix_file_system.h"

class SettingsFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "settings-XXXXXX").string();
        // mkdtemp replaces the six X characters in the buffer itself, so the string must be
        // writable and afterwards holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        savedFiles_ = platform::Current().files;
        platform::Current().files = &files_;
    }
    void TearDown() override {
        // The global pointer must stop pointing at files_ before this fixture is destroyed.
        platform::Current().files = savedFiles_;
        std::error_code ignored;
        // A test may have taken rights away, and without them the removal could fail. The
        // error-code overloads keep clean-up from throwing.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    static void WriteBytes(const std::string& path, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the bytes can be read at once.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const std::string& path) {
        // A file that cannot be opened reads as an empty string, the same as an empty file.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Names of everything in the folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
    platform::posix::PosixFileSystem files_;
    platform::FileSystem* savedFiles_ = nullptr;
};
