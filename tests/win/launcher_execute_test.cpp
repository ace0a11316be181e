// ExecuteFile through the real shell. The program started is this test program itself:
// with --launcher-probe FILE it writes its working folder and its other arguments to
// FILE and ends before any test runs.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <fstream>
#include <sstream>

#include "companions/launcher.h"
#include "logger_win_support.h"

namespace {

// The initialiser of this constant runs before main, so a process started with the flag does its
// probe work and exits without gtest ever starting. In an ordinary run no flag is found and the
// value is just false.
const bool kProbeRun = [] {
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    // The flag counts only when another argument follows it, since argv[i + 1] is used as the
    // report path. A null argv skips the loop.
    for (int i = 1; argv && i + 1 < argc; ++i) {
        if (std::wstring(argv[i]) != L"--launcher-probe") continue;
        wchar_t folder[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, folder);
        std::string report = win_support::WideToBytes(folder) + "\n";
        // Starts past the flag and the path: for "--launcher-probe R --wo", i is 1 and only
        // argv[3], "--wo", is reported.
        for (int k = i + 2; k < argc; ++k) report += win_support::WideToBytes(argv[k]) + "\n";
        // The report is written under a second name and renamed when complete, because the waiting
        // test takes the mere existence of the final name as the sign that it can read.
        const std::wstring partial = std::wstring(argv[i + 1]) + L".part";
        {
            // The inner scope closes the stream, flushing it, before the rename.
            std::ofstream out(partial.c_str(), std::ios::binary);
            out << report;
        }
        ::MoveFileW(partial.c_str(), argv[i + 1]);
        ::ExitProcess(0);
    }
    if (argv) ::LocalFree(argv);
    return false;
}();

std::string ReadWhole(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ExecuteFile, StartsTheProgramWithItsParametersInTheWorkingFolder) {
    win_support::Win32Backends backends;
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // The process id keeps concurrent runs apart. Deleting a leftover file matters twice: it would
    // end the wait at once, and MoveFileW does not replace an existing file.
    const std::wstring report = std::wstring(temp) + L"launcher-probe-" +
                                std::to_wstring(::GetCurrentProcessId()) + L".txt";
    ::DeleteFileW(report.c_str());
    const std::string exe = win_support::ExecutablePathAnsi();
    const std::string folder = companions::WorkingFolderOf(exe);

    // The quotes keep a temp path with spaces as one argument; without them the probe would take
    // only its first part as the path.
    EXPECT_TRUE(companions::ExecuteFile(
        exe, "--launcher-probe \"" + win_support::WideToBytes(report, CP_ACP) + "\" --wo", folder));

    // WaitFor polls for a window handle, so the value 1 merely stands for "the file exists" and is
    // never used as a window.
    const bool written =
        win_support::WaitFor(
            [&]() -> HWND {
                return ::GetFileAttributesW(report.c_str()) != INVALID_FILE_ATTRIBUTES
                           ? reinterpret_cast<HWND>(1)
                           : nullptr;
            },
            20000) != nullptr;
    ASSERT_TRUE(written) << "the started program wrote no report";
    const std::string lines = ReadWhole(report);
    ::DeleteFileW(report.c_str());
    // The folder goes through the same wide-to-bytes conversion as in the probe, so both sides are
    // in one encoding.
    EXPECT_EQ(lines,
              win_support::WideToBytes(win_support::Utf8ToWide(folder, CP_ACP)) + "\n--wo\n");
}

TEST(ExecuteFile, AFailedStartRaisesTheSystemsError) {
    win_support::Win32Backends backends;
    try {
        companions::ExecuteFile("C:\\no such folder\\fldigi.exe", "", "");
        FAIL() << "no error raised";
    } catch (const companions::SystemError& e) {
        // The folder itself is missing, hence path-not-found, whose value 3 appears in the message
        // text below.
        EXPECT_EQ(e.Code(), static_cast<std::uint32_t>(ERROR_PATH_NOT_FOUND));
        EXPECT_FALSE(e.SystemText().empty());
        EXPECT_EQ(std::string(e.what()), "System error. Code: 3.\r\n" + e.SystemText());
    }
}

TEST(Win32Shell, GivesTheProfileFolder) {
    platform::win32::Win32Shell shell;
    const std::string profile = shell.SpecialFolderPathA(40);
    EXPECT_FALSE(profile.empty());
    EXPECT_NE(::GetFileAttributesA(profile.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
