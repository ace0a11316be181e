// A fresh folder for one test under the system's temporary folder, with a name that
// needs UTF-16 ("Zürich Ω"), removed afterwards; the Win32 file system is installed
// as the program's file backend.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/win32_file_system.h"

// Gives each test a private folder and helpers that read and write it directly. SetUp builds the
// folder and hands the address of files_ to the platform record, so file calls made through that
// record reach the Win32 backend. The helpers use std::filesystem and streams instead, which lets
// a test compare the backend's work with what is on disk.
class SettingsWinFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1];
        ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
        // Process id and tick count keep runs apart. The name sits one level below them, which is
        // why TearDown removes the parent.
        folder_ = std::filesystem::path(temp) /
                  (L"settings-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(GetTickCount64())) /
                  L"Z\u00fcrich \u03a9";
        std::filesystem::create_directories(folder_);
        platform::Current().files = &files_;
    }
    void TearDown() override {
        std::error_code ignored;
        // A read-only file can make the removal fail, so attributes are reset first.
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored)) {
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        std::filesystem::remove_all(folder_.parent_path(), ignored);
    }

    // The UTF-8 path the program would use for name inside the folder.
    std::string PathOf(const std::wstring& name) const {
        // The temporary u8string lives until the returned string has copied its bytes.
        return reinterpret_cast<const char*>((folder_ / name).u8string().c_str());
    }
    void WriteBytes(const std::wstring& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    std::string ReadBytes(const std::wstring& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::wstring> Entries() const {
        std::vector<std::wstring> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().wstring());
        }
        // Sorting frees comparisons from the enumeration order.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string SystemMessage(DWORD code) {
        wchar_t text[512] = {};
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       text, 512, nullptr);
        // System messages end in a line break, which is trimmed here.
        std::wstring wide(text);
        while (!wide.empty() &&
               (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ')) {
            wide.pop_back();
        }
        return reinterpret_cast<const char*>(std::filesystem::path(wide).u8string().c_str());
    }

    std::filesystem::path folder_;
    platform::win32::Win32FileSystem files_;
};
