// config-writer <Config.conf> <key> <value> [--slow <bytes per chunk> <ms per chunk>]
//
// Opens the file with the settings store, writes the value into section "Settings"
// and closes the store, which writes the file. With --slow the temporary file is
// written in small chunks with a pause after each, so that a test can kill the
// process in the middle of the write. Prints "writing" before the store is closed
// and "done" when the file has been written; exit code 0, or 1 for a failed write,
// 2 for a file the store refuses, 3 for bad arguments.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/win32/win32_file_system.h"
#include "settings/settings_store.h"

namespace {

class SlowWin32FileSystem : public platform::win32::Win32FileSystem {
  public:
    SlowWin32FileSystem(std::size_t chunk, DWORD pauseMs) : chunk_(chunk), pauseMs_(pauseMs) {}

  protected:
    DWORD WriteContent(HANDLE file, const std::string& content) override {
        for (std::size_t done = 0; done < content.size(); done += chunk_) {
            std::string part = content.substr(done, chunk_);
            if (DWORD code = Win32FileSystem::WriteContent(file, part)) return code;
            Sleep(pauseMs_);
        }
        return 0;
    }

  private:
    std::size_t chunk_;
    DWORD pauseMs_;
};

std::string Utf8(const wchar_t* wide) {
    return reinterpret_cast<const char*>(std::filesystem::path(wide).u8string().c_str());
}

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    bool slow = argc == 7 && std::wstring(argv[4]) == L"--slow";
    if (argc != 4 && !slow) {
        Say("usage: config-writer <Config.conf> <key> <value> [--slow <bytes> <ms>]");
        return 3;
    }
    platform::win32::Win32FileSystem plain;
    SlowWin32FileSystem slowed(slow ? std::max(1, _wtoi(argv[5])) : 1,
                               slow ? static_cast<DWORD>(_wtoi(argv[6])) : 0);
    platform::Current().files = slow ? &slowed : &plain;

    std::string path = Utf8(argv[1]);
    try {
        settings::SettingsOpen(path);
    } catch (const settings::SettingsError& e) {
        Say(std::string("refused: ") + e.what());
        return 2;
    }
    settings::SettingsWriteString("Settings", Utf8(argv[2]), Utf8(argv[3]));
    Say("writing");
    std::string error;
    if (!settings::SettingsClose(error)) {
        Say(error);
        return 1;
    }
    Say("done");
    return 0;
}
